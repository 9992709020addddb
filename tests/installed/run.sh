#!/usr/bin/env bash
# Usage: run.sh prefix|deb BUILD_DIR VERSION
# Installs the built programs (`cmake --install` into a temporary prefix, or
# the Debian package made with cpack and unpacked with dpkg-deb -x) and runs
# the installed programs headless as a user would: they must find velm and
# the ZIP table in their installed places, keep the data in the XDG data
# folder, and never run a program found there.
set -euo pipefail
layout=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "--- $*"; }

case "$layout" in
  prefix)
    step "cmake --install into a temporary prefix"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    root=$work/prefix
    ;;
  deb)
    step "cpack builds the package; dpkg-deb -x unpacks it"
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
    arch=$(dpkg --print-architecture)
    deb=$work/pkg/velmdb_${version}_${arch}.deb
    [ -f "$deb" ] || fail "no $deb: $(ls "$work/pkg")"
    control=$(dpkg-deb -f "$deb")
    echo "$control"
    for field in "Package: velmdb" "Version: $version" "Recommends: cups-client"; do
      grep -qx "$field" <<<"$control" || fail "control lacks '$field'"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libncursesw6 libcairo2; do
      grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
    done
    # The package as Debian's checker sees it: no error, no warning.
    if command -v lintian >/dev/null; then
      lintian --fail-on error,warning "$deb" ||
        fail "lintian found problems in the package"
    else
      fail "lintian is not installed (scripts/bootstrap installs it)"
    fi
    dpkg-deb -x "$deb" "$work/root"
    root=$work/root/usr
    ;;
  *) fail "unknown layout $layout" ;;
esac

step "the installed files"
for f in bin/velmdb bin/dbreset bin/velm bin/velmdb-vcard; do
  [ -x "$root/$f" ] || fail "$f missing or not executable"
done
[ ! -e "$root/libexec" ] || fail "a libexec folder was installed"
for f in share/velmdb/zipcodes.tsv share/velmdb/zipcodes.LICENSE share/doc/velmdb/README.md \
  share/doc/velmdb/copyright share/doc/velmdb/changelog.gz; do
  [ -s "$root/$f" ] || fail "$f missing"
done
shopt -s nullglob
pages=("$(dirname "$0")"/../../man/*.[1-9])
[ ${#pages[@]} -ge 2 ] || fail "no man pages in man/"
for page in "${pages[@]}"; do
  name=$(basename "$page")
  [ "$(gzip -dc "$root/share/man/man${name##*.}/$name.gz" 2>/dev/null | cmp - "$page" && echo same)" = same ] ||
    fail "man page $name not installed, compressed"
done

# The user: a home of their own, no VELMDB_HOME, no XDG variables, no printer.
home=$work/home
mkdir -p "$home" "$work/cwd"
as_user() {  # as_user [VAR=VALUE...] PROGRAM...: in that environment
  env -u VELMDB_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u LPDEST -u PRINTER \
    HOME="$home" CUPS_SERVER="$work/no-cups.sock" VELM_PAUSE_MS=0 "$@"
}
run() {  # run KEYS [ARGS...]: velmdb headless in $work/cwd; status in $rc
  printf '%s' "$1" >"$work/keys"
  shift
  rc=0
  (cd "$work/cwd" && as_user VELMDB_KEYS="$work/keys" VELMDB_SCREEN="$work/screen" \
    "$root/bin/velmdb" "$@" >"$work/out" 2>&1 </dev/null) || rc=$?
}
data=$home/.local/share/velmdb

step "--version and --help without a terminal"
out=$(as_user "$root/bin/velmdb" --version </dev/null)
[ "$out" = "velmdb $version" ] || fail "--version said: $out"
as_user "$root/bin/velmdb" --help </dev/null | grep -qF "(now $home/.local/share/velmdb/)" ||
  fail "--help does not name the data folder"
rc=0
as_user "$root/bin/velmdb" /S --frobnicate >"$work/out" 2>"$work/err" </dev/null || rc=$?
[ "$rc" = 2 ] && [ ! -s "$work/out" ] && grep -q "^Usage: velmdb" "$work/err" ||
  fail "unknown option: exit code $rc, said: $(cat "$work/out" "$work/err")"
[ ! -e "$home/.local" ] || fail "--help or a usage error made the data folder"

step "add with the F2 ZIP lookup, find, and F7 to a PDF"
# Title screen, new files, Add: last and first name, street, ZIP 60601 and
# F2, save; Find LEE; F7 prints; back to the main menu and Quit.
run "<Esc>ya<Down>LEE<Enter>ANN<Down><Down>12 Main St<Down><Down><Down><Down>60601<F2><F10>fLEE<F10><F7>qq"
[ "$rc" = 0 ] || { cat "$work/out" "$work/screen"; fail "exit code $rc"; }
[ -d "$data" ] || fail "no data folder $data"
[ "$(stat -c %a "$data")" = 700 ] || fail "data folder mode $(stat -c %a "$data")"
for f in VELMDB.DAT VELMDB.IXN envelope-0001.pdf; do
  [ -f "$data/$f" ] || { ls -la "$data"; cat "$work/out"; fail "$f not in the data folder"; }
done
pdf=$(pdftotext -layout "$data/envelope-0001.pdf" -)
grep -q "ANN LEE" <<<"$pdf" || fail "envelope lacks the name: $pdf"
grep -q "Chicago, Illinois 60601" <<<"$pdf" || fail "envelope lacks Chicago, Illinois 60601: $pdf"
[ -z "$(ls -A "$work/cwd")" ] || fail "files in the current folder: $(ls -A "$work/cwd")"

step "the record comes back; a velm in the data folder is never run"
printf '#!/bin/sh\ntouch "%s/ran"\n' "$work" >"$data/velm"
chmod 755 "$data/velm"
run "<Esc>f<F10><F7>q"
[ "$rc" = 124 ] || { cat "$work/out"; fail "exit code $rc (expected the script to run out)"; }
grep -q "City: Chicago" "$work/screen" || { cat "$work/screen"; fail "record not found again"; }
grep -q "State: IL" "$work/screen" || { cat "$work/screen"; fail "state not filled in"; }
[ ! -e "$work/ran" ] || fail "the velm in the data folder was run"
[ -f "$data/envelope-0002.pdf" ] || fail "the installed velm did not print the second envelope"

step "velm --batch from the PATH, as velm(1) shows it"
printf '"","ANN","LEE","","12 Main St","","Chicago","IL","60601","",""\r\n\x1a\r\n' >"$work/cwd/list.asc"
(cd "$work/cwd" && as_user PATH="$root/bin:/usr/bin:/bin" velm --batch list.asc -o run.pdf \
  >"$work/out" 2>&1 </dev/null) || { cat "$work/out"; fail "velm --batch from the PATH"; }
pdftotext "$work/cwd/run.pdf" - | grep -q "ANN LEE" || fail "the batch PDF lacks the name"
rm "$work/cwd/list.asc" "$work/cwd/run.pdf"

step "import takes its file name relative to the current folder"
printf '"","JANE","DOE","","","","Springfield","IL","62701","",""\r\n' >"$work/cwd/addrs.csv"
positions="1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>"
run "<Esc>i${positions}addrs.csv<Enter>a<Esc>fDOE<F10>"
grep -q "Last Name: DOE" "$work/screen" || { cat "$work/screen"; fail "import from the current folder"; }

step "a data folder that cannot be made is an error"
rc=0
as_user HOME="$work/cwd/addrs.csv" VELMDB_KEYS="$work/keys" "$root/bin/velmdb" \
  >"$work/out" 2>&1 </dev/null || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc"
grep -q "cannot create the data folder" "$work/out" || fail "said: $(cat "$work/out")"

echo "installed layout ($layout) passed"
