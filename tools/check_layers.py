#!/usr/bin/env python3
"""Holds every source file to the order of the layers.

  tools/check_layers.py   prints each include that breaks the order, and
                          exits 1 if there is one

A file may include the headers of its own layer and of the layers below it:
calendar/ is the bottom, text/ is above it, cli/ and events/ stand beside
each other above text/, and programs/ is on top; capi/, the C interface,
stands on the calendar alone. The calendar and the C interface are pure:
of the standard library they include only what computes, nothing that
reads, writes or asks the platform.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each layer with the layers whose headers it may include.
MAY_USE = {
    "calendar": {"calendar"},
    "text": {"calendar", "text"},
    "cli": {"calendar", "text", "cli"},
    "events": {"calendar", "text", "events"},
    "programs": {"calendar", "text", "cli", "events", "programs"},
    # The C interface, over the calendar alone.
    "capi": {"calendar", "capi"},
}

# The layers that must stay pure, and the standard headers they may
# include: computation only (stddef.h for lich.h's size_t, in C).
PURE = {"calendar", "capi"}
PURE_STANDARD = {
    "algorithm", "array", "bit", "climits", "compare", "concepts", "cstddef", "cstdint",
    "initializer_list", "iterator", "limits", "numeric", "optional", "span", "stddef.h", "string_view",
    "type_traits", "utility",
}

# The headers that the build makes, and the layer each belongs to.
GENERATED = {"vietnamese_names.hpp": "capi"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def layer_of_header(name, including):
    """The layer whose folder holds the header `name` as a file of the layer
    `including` finds it (its own folder first, as the compiler does)."""
    if (including.parent / name).is_file():
        return next(layer for layer in MAY_USE if (ROOT / layer) in including.parents)
    found = [layer for layer in MAY_USE if layer != "programs" and (ROOT / layer / name).is_file()]
    return found[0] if found else GENERATED.get(name)


def faults():
    for layer, allowed in MAY_USE.items():
        for path in sorted((ROOT / layer).rglob("*")):
            if path.suffix not in (".cpp", ".hpp", ".h", ".c"):
                continue
            text = path.read_text(encoding="utf-8")
            for bracket, name in INCLUDE.findall(text):
                where = path.relative_to(ROOT)
                if bracket == "<":
                    if layer in PURE and name not in PURE_STANDARD:
                        yield f"{where}: {layer}/ includes <{name}>, which is not pure computation"
                    continue
                owner = layer_of_header(name, path)
                if owner is None:
                    yield f'{where}: "{name}" is in no layer'
                elif owner not in allowed:
                    yield f'{where}: includes "{name}" of {owner}/, above {layer}/'


def main():
    found = list(faults())
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)
    print("every include keeps to the layers")


if __name__ == "__main__":
    main()
