#!/usr/bin/env bash
# The locale is read where a run needs it, and then gives what it always gave: a name beyond
# ASCII, when it is the first thing of the run that needs the character set, is read, found,
# shown and written in the locale's character set (UTF-8, ISO-8859-1, or the C locale's
# ASCII, where each byte beyond it stays as it is and is shown as \xNN); a system error text
# is in the language of the locale's messages and in its character set, also when it is the
# first text beyond ASCII. A run whose names are all ASCII reads no locale file at all (seen
# with strace, where it is installed). The binary uses no C++ stream. The de_DE locales are
# made with localedef in a temporary directory; without it those rows skip.
set -u
bin=$(realpath "$1")
golden=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    for f in out err; do
        [ -f "$f" ] && { echo "--- $f ---"; od -c "$f" | head -20; }
    done
    exit 1
}

mkdir locales
german=yes
for charset in ISO-8859-1 UTF-8; do
    if ! command -v localedef > /dev/null ||
        ! localedef -i de_DE -f "$charset" "$work/locales/de_DE.$charset" > /dev/null 2>&1; then
        german=no
    fi
done
[ "$german" = yes ] || echo "SKIP: the rows under de_DE (no locale can be made here with localedef)"

# The environment of a row: LANG=C.UTF-8, LANG=C, or a made locale by its name.
environment() {
    case "$1" in
    C.UTF-8 | C) echo "LANG=$1" ;;
    *) echo "LOCPATH=$work/locales LC_ALL=$1" ;;
    esac
}

# The system's text for an error code in a locale, in the locale's character set.
system_text() {
    # shellcheck disable=SC2046
    env -i $(environment "$1") python3 -c '
import locale, os, sys
locale.setlocale(locale.LC_ALL, "")
text = os.strerror(int(sys.argv[1]))
sys.stdout.buffer.write(text.encode(locale.getpreferredencoding(False)))' "$2"
}

# Each row: what it is, the locale, the arguments (separated by ';'), the exit code, standard
# error, the files the run leaves beside the data files, and a line that standard output
# holds (none: standard output stays empty); texts as printf writes them. Each
# row runs in a directory of its own holding "démo.dat" spelled in UTF-8, "létin.dat" spelled
# in ISO-8859-1, a table "table.csv" and a socket SOCK.DAT.
U='D\303\251MO'
rows=(
    "a UTF-8 name under UTF-8|C.UTF-8|--compute;d\303\251mo.dat|0|Computing $U.DAT\n  Output summary file : $U.KVL\nAggregation data file : $U.AGG\n|$U.AGG $U.KVL"
    "a UTF-8 name under C|C|--compute;d\303\251mo.dat|0|Computing D\\\\xC3\\\\xA9MO.DAT\n  Output summary file : D\\\\xC3\\\\xA9MO.KVL\nAggregation data file : D\\\\xC3\\\\xA9MO.AGG\n|$U.AGG $U.KVL"
    "an ISO-8859-1 name under ISO-8859-1|de_DE.ISO-8859-1|--compute;l\351tin.dat|0|Computing L\351TIN.DAT\n  Output summary file : L\351TIN.KVL\nAggregation data file : L\351TIN.AGG\n|L\351TIN.AGG L\351TIN.KVL"
    "a UTF-8 name under German UTF-8|de_DE.UTF-8|--compute;d\303\251mo.dat|0|Computing $U.DAT\n  Output summary file : $U.KVL\nAggregation data file : $U.AGG\n|$U.AGG $U.KVL"
    "the export of a UTF-8 name|C.UTF-8|--export=csv;d\303\251mo.dat|0|||row,name,min,mode,max,mean,sd,F100,F95,F75,F50,F25,F5,F0,project,assessment,units,dependency,dependency_used"
    "the total of a UTF-8 name|C.UTF-8|--total;d\303\251mo.dat|0|||           Data file : $U.DAT"
    "the total of an ISO-8859-1 name|de_DE.ISO-8859-1|--total;l\351tin.dat|0|||           Data file : L\351TIN.DAT"
    "the total of a UTF-8 name under C|C|--total;d\303\251mo.dat|0|||           Data file : D\\\\xC3\\\\xA9MO.DAT"
    "the SVG of a UTF-8 name|C.UTF-8|--plot;d\303\251mo.dat;--svg;gr\303\274n.svg|0||gr\303\274n.svg"
    "an import into a UTF-8 name|C.UTF-8|--import;table.csv;n\303\251u.dat|0||N\303\251U.DAT"
    "an import into an ISO-8859-1 name|de_DE.ISO-8859-1|--import;table.csv;n\351u.dat|0||N\351U.DAT"
    "an import into a UTF-8 name under C|C|--import;table.csv;n\303\251u.dat|0||N\303\251U.DAT"
    "a taken UTF-8 name for an import|C.UTF-8|--import;table.csv;d\303\251mo.dat|1|$U.DAT: exists; --replace replaces it\nNo file was written.\n|"
    "a system text in English|C.UTF-8|--compute;SOCK.DAT|1|SOCK.DAT: cannot be opened: @ENXIO\n|"
    "a system text in German ISO-8859-1|de_DE.ISO-8859-1|--compute;SOCK.DAT|1|SOCK.DAT: cannot be opened: @ENXIO\n|"
    "a system text in German UTF-8|de_DE.UTF-8|--export=json;SOCK.DAT|1|SOCK.DAT: cannot be opened: @ENXIO\n|"
    "a table that cannot be read, in German|de_DE.UTF-8|--import;SOCK.DAT;NEW.DAT|1|SOCK.DAT: cannot be read: @ENXIO\n|"
)
ENXIO=6

for row in "${rows[@]}"; do
    IFS='|' read -r what locale arguments code said files shown <<< "$row"
    case "$locale" in de_DE.*) [ "$german" = yes ] || continue ;; esac
    rm -rf "$work/run"
    mkdir "$work/run"
    cd "$work/run" || exit 1
    cp "$golden/TWELVE.DAT" "$(printf 'd\303\251mo.dat')"
    cp "$golden/ONE.DAT" "$(printf 'l\351tin.dat')"
    printf 'Name,Min,Mode,Max\nPump,1,2,3\n' > table.csv
    python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" SOCK.DAT
    before=$(LC_ALL=C ls)
    IFS=';' read -r -a words <<< "$(printf -- "$arguments")"
    # shellcheck disable=SC2046
    env -i PATH="$PATH" $(environment "$locale") "$bin" "${words[@]}" < /dev/null > out 2> err
    rc=$?
    [ "$rc" = "$code" ] || fail "$what: exit code $rc, not $code"
    if [[ "$said" == *@ENXIO* ]]; then
        expected=$(printf -- "${said//@ENXIO/%s}" "$(system_text "$locale" $ENXIO)"; echo x)
    else
        expected=$(printf -- "$said"; echo x)
    fi
    [ "$(cat err; echo x)" = "$expected" ] || fail "$what: standard error is not as expected"
    if [ -n "$shown" ]; then
        grep -qxF -- "$(printf -- "$shown")" <(tr -d '\r' < out) ||
            fail "$what: standard output lacks '$(printf -- "$shown")'"
    else
        [ ! -s out ] || fail "$what: something on standard output"
    fi
    left=$(LC_ALL=C ls | LC_ALL=C grep -vxF -e out -e err -f <(echo "$before") | tr '\n' ' ')
    [ "$left" = "$(printf -- "$files") " ] || [ -z "$left$files" ] ||
        fail "$what: left '$left', not '$(printf -- "$files")'"
    cd "$work" || exit 1
done
if [ "$german" = yes ] && [ "$(system_text de_DE.UTF-8 $ENXIO)" = "$(system_text C $ENXIO)" ]; then
    echo "NOTE: the system texts have no German here (libc-l10n): those rows show English"
fi

# A run on ASCII names opens no locale file: neither the character set nor the messages
# are needed. One with a name beyond ASCII does, or the rows above would show nothing of it.
if command -v strace > /dev/null; then
    cp "$golden/TWELVE.DAT" TWELVE.DAT
    cp "$golden/TWELVE.DAT" "$(printf 'd\303\251mo.dat')"
    printf 'Name,Min,Mode,Max\nPump,1,2,3\n' > table.csv
    locale_files() {
        LANG=C.UTF-8 strace -f -e trace=open,openat -o trace "$bin" "$@" < /dev/null > /dev/null 2>&1
        grep -cE '/locale|gconv' trace
    }
    for arguments in "--compute TWELVE.DAT" "--export=csv TWELVE.DAT" "--export=json TWELVE.DAT" \
        "--total TWELVE.DAT" "--total TWELVE.DAT --format=csv" "--plot TWELVE.DAT --svg t.svg" \
        "--import table.csv NEW.DAT --replace"; do
        # shellcheck disable=SC2086
        opened=$(locale_files $arguments)
        [ "$opened" = 0 ] || fail "'$arguments' opened $opened locale files"
    done
    [ "$(locale_files --compute "$(printf 'd\303\251mo.dat')")" != 0 ] ||
        fail "a name beyond ASCII was read without the locale"
else
    echo "SKIP: which files a run opens (no strace)"
fi

# No C++ stream is built at the start, nor the classic locale with its facets.
if command -v nm > /dev/null; then
    streams=$(nm -D -C "$bin" | grep -E 'ios_base::Init|basic_ostream|basic_streambuf|std::locale')
    [ -z "$streams" ] || fail "the binary uses C++ streams: $streams"
fi
echo "PASS"
