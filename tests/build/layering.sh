#!/usr/bin/env bash
# The folders of src/ are layers: each may include headers of its own folder and of the
# folders before it in LAYERS, never of one after it. Checked twice: every include line of
# the sources, and the build itself, which must refuse to compile an include upwards.
# Usage: layering.sh SOURCE_DIR BUILD_DIR
set -u
src=$(realpath "$1")/src
build=$(realpath "$2")
LAYERS=(base number graphics console data compute editor shell)
status=0

rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        [ "${LAYERS[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

# 1. The include lines.
for layer in "${LAYERS[@]}"; do
    [ -d "$src/$layer" ] || continue
    own=$(rank "$layer")
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
        theirs=$(rank "$target")
        if [ "$theirs" -lt 0 ] || [ "$theirs" -gt "$own" ]; then
            echo "FAIL: $file:$line includes $target/, which $layer/ may not use"
            status=1
        fi
    done < <(grep -Hn '#include "[a-z_]*/' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null)
done

# 2. The build: compile a probe with the flags of a real source of each layer; a header of
# the layer itself must be found, one of the layer above must not.
commands=$build/compile_commands.json
if [ ! -f "$commands" ]; then
    echo "FAIL: $commands is missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS)"
    exit 1
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
for i in "${!LAYERS[@]}"; do
    layer=${LAYERS[$i]}
    above=${LAYERS[$((i + 1))]:-}
    [ -n "$above" ] || continue
    source=$(ls "$src/$layer"/*.cpp 2>/dev/null | head -n 1)
    header=$(ls "$src/$layer"/*.h 2>/dev/null | head -n 1)
    upper=$(ls "$src/$above"/*.h 2>/dev/null | head -n 1)
    [ -n "$source" ] && [ -n "$header" ] && [ -n "$upper" ] || continue
    flags=$(python3 - "$commands" "$source" <<'PY'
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
)
    if [ -z "$flags" ]; then
        echo "FAIL: no compile command for $source"
        status=1
        continue
    fi
    own_include="$layer/$(basename "$header")"
    upper_include="$above/$(basename "$upper")"
    printf '#include "%s"\n' "$own_include" > "$probe_dir/own.cpp"
    printf '#include "%s"\n' "$upper_include" > "$probe_dir/upper.cpp"
    if ! eval "$flags -fsyntax-only $probe_dir/own.cpp" >/dev/null 2>&1; then
        echo "FAIL: $layer/ cannot include its own $own_include"
        status=1
    fi
    if eval "$flags -fsyntax-only $probe_dir/upper.cpp" >/dev/null 2>&1; then
        echo "FAIL: the build lets $layer/ include $upper_include"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "layers in order: ${LAYERS[*]}"
exit "$status"
