#!/usr/bin/env bash
# The folders of src/ form a tree: src/layers.txt says what each folder may use, and the
# build reads the same list. Checked three ways: every include line of the sources against
# the list; the build itself, which must compile an include of every folder a folder may
# use and refuse one of every folder it may not; and the links: the terminal library
# (curses) is loaded at run time, so no folder links a call into it, every folder that may
# use it links its loader, and the program does not record it as needed.
# Usage: layering.sh SOURCE_DIR BUILD_DIR
set -u
src=$(realpath "$1")/src
build=$(realpath "$2")
status=0

# The list: LAYERS in order, USES[folder] the folders and libraries it may use.
declare -a LAYERS=()
declare -A USES=()
while IFS= read -r line; do
    [[ "$line" =~ ^([a-z_]+):(.*)$ ]] || continue
    LAYERS+=("${BASH_REMATCH[1]}")
    USES[${BASH_REMATCH[1]}]=" $(echo ${BASH_REMATCH[2]}) "
done <"$src/layers.txt"

fail() {
    echo "FAIL: $*"
    status=1
}

may_use() {  # may_use FOLDER THING
    [ "$1" = "$2" ] || [[ "${USES[$1]:-}" == *" $2 "* ]]
}

reaches() {  # reaches FOLDER THING: uses it, or uses a folder that reaches it
    local used
    may_use "$1" "$2" && return 0
    for used in ${USES[$1]:-}; do
        [ "$used" != "$1" ] && [ -n "${USES[$used]+set}" ] && reaches "$used" "$2" && return 0
    done
    return 1
}

# Every folder of src/ is in the list, and a folder uses only folders listed before it.
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    [ -n "${USES[$folder]+set}" ] || fail "src/$folder/ is not in src/layers.txt"
done
seen=" "
for layer in "${LAYERS[@]}"; do
    for used in ${USES[$layer]}; do
        [ "$used" = curses ] || [ "$used" = zlib ] || [ "$used" = json ] && continue
        [[ "$seen" == *" $used "* ]] || fail "$layer uses $used, which is not listed before it"
    done
    seen+="$layer "
done

# 1. The include lines: a folder of the program, the terminal library's headers, or the JSON
# parser's.
for layer in "${LAYERS[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS=: read -r file line text; do
        if [[ "$text" =~ \#include\ \"([a-z_]+)/ ]]; then
            target=${BASH_REMATCH[1]}
        elif [[ "$text" == *"<nlohmann/"* ]]; then
            target=json
        else
            target=curses
        fi
        may_use "$layer" "$target" ||
            fail "$file:$line includes $target, which $layer/ may not use"
        # Every use of the terminal library goes through the table of its loader.
        [ "$target" = curses ] && [ "$(basename "$file")" != curses_library.h ] &&
            fail "$file:$line includes the terminal library's header: only curses_library.h may"
    done < <(grep -HnE '#include ("[a-z_]+/|<(n?curses|term|ncursesw/|nlohmann/)[a-z_./]*>)' \
        "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null)
done

# 2. The build: a probe compiled with the flags of a real source of each folder includes
# a header of each other folder; those it may use must be found, the others must not.
commands=$build/compile_commands.json
if [ ! -f "$commands" ]; then
    fail "$commands is missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS)"
    exit 1
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

flags_of() {  # the compile command of a source, without its input and output
    python3 - "$commands" "$1" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"] == sys.argv[2]:
        args = shlex.split(entry["command"])
        keep, skip = [], False
        for a in args[1:]:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c"):
                skip = a == "-o"
                continue
            if a == entry["file"]:
                continue
            keep.append(a)
        print(args[0] + " " + " ".join(shlex.quote(a) for a in keep))
        break
PY
}

# The files a folder's library links, its own archive first, with what they link in turn
# (a library named without its path, as the dynamic loader's, as -lNAME).
link_closure() {
    local item
    while IFS= read -r item; do
        [ -n "$item" ] || continue
        if [[ "$item" == kavren_* ]]; then
            link_closure "${item#kavren_}"
        elif [[ "$item" == /* || "$item" == -* ]]; then
            echo "$item"
        else
            echo "-l$item"
        fi
    done <"$build/layers/$1.link"
}

declare -A FLAGS=()
for layer in "${LAYERS[@]}"; do
    source=$(ls "$src/$layer"/*.cpp 2>/dev/null | head -n 1)
    [ -n "$source" ] || continue
    FLAGS[$layer]=$(flags_of "$source")
    [ -n "${FLAGS[$layer]}" ] || fail "no compile command for $source"
done

for layer in "${!FLAGS[@]}"; do
    flags=${FLAGS[$layer]}
    [ -n "$flags" ] || continue
    for other in "${LAYERS[@]}"; do
        header=$(ls "$src/$other"/*.h 2>/dev/null | head -n 1)
        [ -n "$header" ] || continue
        include="$other/$(basename "$header")"
        probe=$probe_dir/$layer-$other.cpp
        printf '#include "%s"\n' "$include" >"$probe"
        if may_use "$layer" "$other"; then
            eval "$flags -fsyntax-only $probe" >/dev/null 2>&1 ||
                fail "$layer/ cannot include $include, which it may use"
        elif eval "$flags -fsyntax-only $probe" >/dev/null 2>&1; then
            fail "the build lets $layer/ include $include"
        fi
    done

    # 3. The links: the terminal library is loaded at run time, so a call into it links in
    # no folder (the header is the system's, found everywhere), while every folder that may
    # use curses links its loader with what the folder itself links.
    [ -f "$build/layers/$layer.link" ] || { fail "$build/layers/$layer.link is missing"; continue; }
    printf '#include <curses.h>\nint main() { return initscr() == nullptr; }\n' >"$probe_dir/curses.cpp"
    eval "$flags -c $probe_dir/curses.cpp -o $probe_dir/curses-$layer.o" >/dev/null 2>&1 ||
        { fail "the curses probe does not compile for $layer/"; continue; }
    mapfile -t closure < <(link_closure "$layer")
    compiler=${flags%% *}
    mapfile -t sanitizers < <(grep -oE -- '-fsanitize=[a-z,]+' <<<"$flags" | grep -v fuzzer)
    "$compiler" "${sanitizers[@]}" "$probe_dir/curses-$layer.o" "${closure[@]}" \
        -o "$probe_dir/curses-$layer" >/dev/null 2>&1 &&
        fail "$layer/ links the terminal library, which is loaded at run time"
    reaches "$layer" curses || continue
    printf '#include "terminal/curses_library.h"\nint main() { return kavren::loadCursesLibrary(kavren::CursesSoname).newterm == nullptr; }\n' \
        >"$probe_dir/loader.cpp"
    eval "$flags -c $probe_dir/loader.cpp -o $probe_dir/loader-$layer.o" >/dev/null 2>&1 ||
        { fail "the terminal library's loader does not compile for $layer/"; continue; }
    "$compiler" "${sanitizers[@]}" "$probe_dir/loader-$layer.o" "${closure[@]}" \
        -o "$probe_dir/loader-$layer" >/dev/null 2>&1 ||
        fail "$layer/ may use curses but its loader does not link"
done

# The program itself: the dynamic loader maps neither the terminal library nor terminfo's
# at its start.
if [ ! -f "$build/kavren" ]; then
    fail "$build/kavren is missing (build it first)"
elif needed=$(readelf -dW "$build/kavren" | grep -E '\(NEEDED\).*\[lib(n?cursesw?|tinfo)[.]'); then
    fail "the program records the terminal library as needed: $needed"
fi
[ "$status" -eq 0 ] && echo "layers as in src/layers.txt: ${LAYERS[*]}"
exit "$status"
