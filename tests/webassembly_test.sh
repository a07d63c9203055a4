#!/bin/sh
# lich.h built for WebAssembly (wasm32-wasi) as a web page builds it: with
# clang, the C++ library's headers and no C library at all, linked with
# nothing but the interface's own functions exported, then loaded by Node
# and asked as the page asks it (webassembly_test.mjs).
#
#   webassembly_test.sh CLANGXX NODE SOURCE_DIR GENERATED_DIR SCRATCH_DIR
set -eu
clangxx=$1 node=$2 source=$3 generated=$4 scratch=$5
mkdir -p "$scratch"
# Every function that lich.h declares, exported by name.
exports=$(sed -nE 's/^int (lich_[a-z_]+)\(.*/-Wl,--export=\1/p' "$source/capi/lich.h")
[ -n "$exports" ] || { echo "no function found in lich.h"; exit 1; }
# Bulk memory turns the copies and fills that the compiler emits into
# instructions, where they would otherwise call the C library's memcpy and
# memset. -nostdlib: an undefined symbol fails the link.
# shellcheck disable=SC2086
"$clangxx" --target=wasm32-wasi -mbulk-memory -std=c++20 -O2 -fno-exceptions -fno-rtti \
    -Wall -Wextra -Wpedantic -Wconversion -Werror \
    -I"$source/capi" -I"$source/calendar" -I"$generated" \
    -nostdlib -Wl,--no-entry -Wl,--export=__heap_base $exports \
    -o "$scratch/lich.wasm" "$source/capi/lich.cpp"
"$node" "$source/tests/webassembly_test.mjs" "$scratch/lich.wasm" "$source/capi/lich.h"
