"""QEMU's names for the keys of a US keyboard."""

SHORT_NAMES = {"enter": "ret", "escape": "esc", "space": "spc", "del": "delete"}
PLAIN_KEYS = {
    " ": "spc", "\n": "ret", "\t": "tab", "-": "minus", "=": "equal", "[": "bracket_left", "]": "bracket_right",
    ";": "semicolon", "'": "apostrophe", "`": "grave_accent", "\\": "backslash", ",": "comma", ".": "dot", "/": "slash",
}  # fmt: skip
UNSHIFTED = dict(zip('!@#$%^&*()_+{}:"~|<>?', "1234567890-=[];'`\\,./"))


def keys_of_character(character):
    plain = UNSHIFTED.get(character, character.lower())
    return ([] if plain == character else ["shift"]) + [PLAIN_KEYS.get(plain, plain)]


def keys_of(chord):
    """The keys to hold down together for a character, a key's name such as "f10", or a chord such as "shift+tab"."""
    if len(chord) == 1:
        return keys_of_character(chord)
    return [SHORT_NAMES.get(name, name) for name in chord.lower().split("+")]
