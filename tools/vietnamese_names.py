#!/usr/bin/env python3
"""The Vietnamese of the catalogue as a C++ table, for the C interface,
which gives every name with its diacritics and reads no file.

  tools/vietnamese_names.py LICH_MO OUTPUT

reads the compiled catalogue (msgfmt's lich.mo, made from po/vi.po, the one
source of the Vietnamese) and writes OUTPUT, a header that holds each
one-line text of it with its translation, sorted by key as bytes: the key
is the text, or its context, the byte 4 and the text. The help texts and
the formats are left out: no name has a newline or a conversion. The build
runs it whenever po/vi.po changes (capi/CMakeLists.txt), so that the
table never differs from the catalogue that the programs read.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from catalogue import translations  # noqa: E402


def literal(text):
    """A C++ string literal of `text`, in UTF-8, as the compiler reads it."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\x04", "\\004")
    return f'"{escaped}"'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    mo, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    pairs = sorted(((key, text) for key, text in translations(mo.read_bytes())
                    if key and "\n" not in key and "%" not in key),
                   key=lambda pair: pair[0].encode("utf-8"))
    lines = [
        "// Made by tools/vietnamese_names.py from the catalogue of po/vi.po: not to",
        "// be edited. Each one-line text with its translation, sorted by key as",
        "// bytes; a key is the text, or its context, the byte 4 and the text.",
        "#pragma once",
        "",
        "#include <string_view>",
        "",
        "namespace lich::vietnamese_names {",
        "",
        "struct Translation {",
        "    std::string_view key;",
        "    std::string_view text;",
        "};",
        "",
        "inline constexpr Translation translations[] = {",
    ]
    lines += [f"    {{{literal(key)}, {literal(text)}}}," for key, text in pairs]
    lines += ["};", "", "} // namespace lich::vietnamese_names", ""]
    made = "\n".join(lines)
    # Left as it is when unchanged, so that nothing that includes it is built again.
    if not output.exists() or output.read_text(encoding="utf-8") != made:
        output.write_text(made, encoding="utf-8")


if __name__ == "__main__":
    main()
