"""Checks that every `Ignore` of a failure says why dropping it is right: `check_ignores.py [CHECKOUT]`.

The reason is the last argument, a string literal of a few words, such as
`Ignore(console->EnableCursor(console, false), "a cursor that stays on only looks untidy")`.
"""

import re
import sys
from pathlib import Path

FOLDERS = ("src", "board", "tests")
CALL = re.compile(r"(?<![\w.>])(?:velk::)?Ignore\(")
# The template itself, and anything else that only declares the name.
DECLARATION = re.compile(r"\bvoid\s+Ignore\($")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
FEWEST_WORDS = 3


def arguments_after(text, start):
    """The top-level arguments of the call whose opening parenthesis ends at `start`, and where it closes."""
    depth, argument_start, arguments, index = 0, start, [], start
    while index < len(text):
        char = text[index]
        if char in "\"'" and not is_digit_separator(text, index):
            index = skip_literal(text, index)
            continue
        if char in "([{":
            depth += 1
        elif char in ")]}":
            if depth == 0:
                arguments.append(text[argument_start:index].strip())
                return arguments, index
            depth -= 1
        elif char == "," and depth == 0:
            arguments.append(text[argument_start:index].strip())
            argument_start = index + 1
        index += 1
    return arguments, index


def is_digit_separator(text, index):
    return text[index] == "'" and index > 0 and text[index - 1].isalnum()


def skip_literal(text, index):
    quote, index = text[index], index + 1
    while index < len(text) and text[index] != quote:
        index += 2 if text[index] == "\\" else 1
    return index + 1


def reason_of(argument):
    """The text of an argument made only of string literals, or None."""
    if not argument or LITERAL.sub("", argument).strip():
        return None
    return "".join(LITERAL.findall(argument))


def without_comments(text):
    """The text with its comments blanked out, so that line numbers stay."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|(?<![0-9A-Za-z])\'(?:[^\'\\\n]|\\.)*\'', re.DOTALL)
    return pattern.sub(lambda match: match[0] if match[0][0] in "\"'" else re.sub(r"[^\n]", " ", match[0]), text)


def faults_in_text(text):
    text = without_comments(text)
    for match in CALL.finditer(text):
        if DECLARATION.search(text[max(0, match.start() - 40) : match.end()]):
            continue
        arguments, _ = arguments_after(text, match.end())
        reason = reason_of(arguments[-1]) if len(arguments) > 1 else None
        if reason is None:
            yield text.count("\n", 0, match.start()) + 1, "Ignore needs a reason: why does this failure not matter?"
        elif len(reason.split()) < FEWEST_WORDS:
            yield text.count("\n", 0, match.start()) + 1, f'"{reason}" is too short to say why the failure does not matter'


def find_faults(root):
    sources = [path for top in FOLDERS for path in (root / top).rglob("*") if path.suffix in (".h", ".cpp")]
    for path in sorted(sources):
        name = path.relative_to(root).as_posix()
        yield from (f"{name}:{number}: {fault}" for number, fault in faults_in_text(path.read_text()))


if __name__ == "__main__":
    checkout = Path(sys.argv[1]) if sys.argv[1:] else Path(__file__).resolve().parent.parent
    sys.exit("\n".join(find_faults(checkout)) or 0)
