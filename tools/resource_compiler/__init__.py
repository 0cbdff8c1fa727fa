"""Compiles the readable sources of strings, pictures, fonts and forms into what firmware loads."""
