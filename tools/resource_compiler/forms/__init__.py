"""The form compiler: YAML sources to IFR. docs/forms.md describes the language."""
