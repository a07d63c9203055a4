#!/bin/sh
# A project of someone else's (outside_project/) built against an installed
# lich in both ways a project finds a library: find_package(lich) with
# CMake, and pkg-config with the compiler alone; every program it makes
# must print Tet of 1968 in the three calendars.
#
#   outside_project_test.sh install BUILD_DIR SCRATCH  installs BUILD_DIR's
#                                                      library into SCRATCH
#                                                      and builds against it
#   outside_project_test.sh PREFIX SCRATCH             builds against the
#                                                      tree at PREFIX (/usr
#                                                      for liblich-dev)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "$1" = install ]; then
    prefix=$3/prefix scratch=$3
    rm -rf "$prefix"
    cmake --install "$2" --component library --prefix "$prefix" >/dev/null
else
    prefix=$1 scratch=$2
fi
mkdir -p "$scratch"
expected="today's rule: 29/1/1968
the North then: 29/1/1968
the South then: 30/1/1968"
same() {
    said=$("$1")
    [ "$said" = "$expected" ] || { printf '%s says\n%s\n' "$1" "$said"; exit 1; }
}

rm -rf "$scratch/cmake"
cmake -S "$here/outside_project" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
same "$scratch/cmake/tet_in_c"
same "$scratch/cmake/tet_in_cxx"
echo "find_package(lich): a C program on lich::capi and a C++ one on lich::calendar"

# The .pc file of the tree at PREFIX, wherever its library folder is.
pc=$(find "$prefix/lib" -name lich.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || { echo "no lich.pc under $prefix/lib"; exit 1; }
export PKG_CONFIG_PATH="${pc%/lich.pc}"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Wextra -Wpedantic -Werror -o "$scratch/pkg-config-c" "$here/outside_project/tet.c" \
    $(pkg-config --cflags --libs lich)
# shellcheck disable=SC2046
c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -o "$scratch/pkg-config-cxx" "$here/outside_project/tet.cpp" \
    $(pkg-config --cflags lich)
same "$scratch/pkg-config-c"
same "$scratch/pkg-config-cxx"
echo "pkg-config lich $(pkg-config --modversion lich): the same programs with the compiler alone"
