#!/usr/bin/env bash
# Usage: radicale_round.sh VELMDB. The whole round of a shared address book
# against a real CardDAV server: Radicale on 127.0.0.1 on a free port with a
# storage folder of this test's own and no authentication, vdirsyncer
# between it and a vdir, velmdb --sync between the vdir and the data base,
# the data base changed through VELMDB's own screens (a key script), and
# khard reading the vdir. Exit 77 (skipped) when the tools are not installed.
set -euo pipefail
velmdb=$1
for tool in radicale vdirsyncer khard curl python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/bootstrap installs it)"; exit 77; }
done

work=$(mktemp -d)
radicale_pid=
cleanup() {
  [ -n "$radicale_pid" ] && kill "$radicale_pid" 2>/dev/null && wait "$radicale_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
step() { echo "--- $*"; }
fail() { echo "FAILED: $*"; exit 1; }

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port"
book="$base/user/contacts/"
mkdir -p "$work/storage" "$work/vdir" "$work/status" "$work/home" "$work/config"
# Debian's Radicale reads /etc/radicale/config, which shuts anonymous users
# out: everything it needs is said on the command line.
radicale --config "" --server-hosts "127.0.0.1:$port" --auth-type none \
  --rights-type authenticated --storage-filesystem-folder "$work/storage" \
  >"$work/radicale.log" 2>&1 &
radicale_pid=$!
for _ in $(seq 100); do curl -s -o /dev/null "$base/" && break; sleep 0.1; done
curl -s -o /dev/null "$base/" || { cat "$work/radicale.log"; fail "radicale did not start"; }

dav() { curl -s -u user:secret "$@"; }
step "an address book on the server"
dav -X MKCOL "$base/user/" -o /dev/null
dav -X MKCOL "$book" -H 'Content-Type: application/xml' -o /dev/null --data \
'<?xml version="1.0"?><mkcol xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav"><set><prop><resourcetype><collection/><C:addressbook/></resourcetype></prop></set></mkcol>'

cat >"$work/config/vdirsyncer" <<CONF
[general]
status_path = "$work/status"
[pair book]
a = "local"
b = "server"
collections = null
conflict_resolution = "a wins"
[storage local]
type = "filesystem"
path = "$work/vdir"
fileext = ".vcf"
[storage server]
type = "carddav"
url = "$book"
username = "user"
password = "secret"
CONF
cat >"$work/config/khard.conf" <<CONF
[addressbooks]
[[shared]]
path = $work/vdir
[general]
editor = true
merge_editor = true
CONF
export VDIRSYNCER_CONFIG="$work/config/vdirsyncer" VELMDB_HOME="$work/home"
vsync() { vdirsyncer sync >"$work/vdirsyncer.log" 2>&1 || { cat "$work/vdirsyncer.log"; fail "vdirsyncer sync"; }; }
vdirsyncer discover >"$work/vdirsyncer.log" 2>&1 </dev/null || { cat "$work/vdirsyncer.log"; fail "vdirsyncer discover"; }
vsync
# The cards under the collection (a PROPFIND lists its parents too).
server_cards() {
  dav -X PROPFIND -H 'Depth: 1' "$book" | grep -o '<href>[^<]*</href>' | grep -c '\.vcf</href>' || true
}
server_card() { # the card on the server whose content matches $1
  for href in $(dav -X PROPFIND -H 'Depth: 1' "$book" | grep -o '/user/contacts/[^<]*\.vcf'); do
    dav "$base$href" | tr -d '\r' >"$work/card"
    grep -q "$1" "$work/card" && { cat "$work/card"; return 0; }
  done
  return 1
}
sync_all() { # sync_all [velmdb options]; the velmdb exit code in $rc
  vsync
  set +e; "$velmdb" --sync "$work/vdir" "$@" 2>"$work/sync.err"; rc=$?; set -e
  cat "$work/sync.err"
  vsync
}
record() { grep -a -o "$1" "$work/home/VELMDB.DAT" | wc -l; }
velmdb_keys() {
  printf '%s' "$1" >"$work/keys"
  VELMDB_KEYS="$work/keys" "$velmdb" || fail "velmdb with keys $1"
}

step "a card made on the server (with e-mail and a note, a UID with @) reaches VELMDB"
dav -X PUT "${book}ann.vcf" -H 'Content-Type: text/vcard' -o /dev/null --data-binary @- <<'CARD'
BEGIN:VCARD
VERSION:3.0
UID:ann-lee@example.org
FN:Ann Lee
N:Lee;Ann;;;
EMAIL;TYPE=INTERNET:ann@example.org
NOTE:Met at the conference
ADR;TYPE=HOME:;;12 Elm St;Springfield;IL;62704;
TEL;TYPE=WORK:217-555-0101
END:VCARD
CARD
sync_all
[ "$rc" = 0 ] || fail "first sync exit $rc"
[ "$(record 'Lee')" = 1 ] || fail "Ann Lee is not in VELMDB"
[ "$(server_cards)" = 1 ] || fail "the server holds $(server_cards) cards, not 1"

step "a record added and an address edited in VELMDB reach the server; the e-mail and note stay"
velmdb_keys '<Esc>a<Down>Doe<Enter>Jane<Enter><Enter>5 Main St<Enter><Enter>Springfield<Enter>IL<Enter>62701<F10>q'
velmdb_keys '<Esc>fLee<F10>e<Down><Down><Down><Down><CtrlEnd>99 Oak Ave<F10>qq'
sync_all
[ "$rc" = 0 ] || fail "sync exit $rc"
[ "$(server_cards)" = 2 ] || fail "the server holds $(server_cards) cards, not 2"
server_card 'Doe' | grep -q '^FN:Jane Doe$' || fail "Jane Doe's card"
server_card 'Lee' >"$work/ann"
grep -q '99 Oak Ave' "$work/ann" || { cat "$work/ann"; fail "the new street is not on the server"; }
grep -q '^EMAIL.*:ann@example.org$' "$work/ann" || fail "the e-mail was lost"
grep -q '^NOTE:Met at the conference$' "$work/ann" || fail "the note was lost"

step "twice with nothing changed touches no file"
stamp() { ls -l --time-style=full-iso "$work/home"/VELMDB.{DAT,IXN,SYN} "$work/vdir"; }
before=$(stamp)
sleep 1.1
"$velmdb" --sync "$work/vdir" 2>/dev/null || fail "quiet sync"
[ "$before" = "$(stamp)" ] || { echo "$before"; stamp; fail "an unchanged sync wrote"; }

step "khard lists the vdir"
khard -c "$work/config/khard.conf" list >"$work/khard.out" 2>&1 || { cat "$work/khard.out"; fail "khard"; }
grep -q 'Ann Lee' "$work/khard.out" && grep -q 'Jane Doe' "$work/khard.out" || { cat "$work/khard.out"; fail "khard does not list both"; }

step "a conflict is listed, exit 1, and --prefer cards decides"
ann_href=
for h in $(dav -X PROPFIND -H 'Depth: 1' "$book" | grep -o '/user/contacts/[^<]*\.vcf'); do
  dav "$base$h" | grep -q 'ann-lee' && ann_href=$h
done
[ -n "$ann_href" ] || fail "Ann Lee's card is not on the server"
dav "$base$ann_href" | sed 's/99 Oak Ave/7 Server Rd/' >"$work/ann.new"
dav -X PUT "$base$ann_href" -H 'Content-Type: text/vcard' -o /dev/null --data-binary @"$work/ann.new"
velmdb_keys '<Esc>fLee<F10>e<Down><Down><Down><Down><CtrlEnd>1 Local Rd<F10>qq'
sync_all
[ "$rc" = 1 ] || fail "a conflict must exit 1, not $rc"
grep -q 'Lee, Ann: changed in VELMDB and in the card' "$work/sync.err" || fail "the conflict is not listed"
sync_all --prefer cards
[ "$rc" = 0 ] || fail "--prefer cards exit $rc"
[ "$(record '7 Server Rd')" = 1 ] || fail "the card did not win"
server_card 'Lee' | grep -q '7 Server Rd' || fail "the server lost the card's address"

step "a delete on the server reaches VELMDB, one in VELMDB reaches the server"
# Two more contacts so that one deletion is not more than half of a side.
for who in Carl Dora; do
  dav -X PUT "${book}$who.vcf" -H 'Content-Type: text/vcard' -o /dev/null --data-binary @- <<CARD
BEGIN:VCARD
VERSION:3.0
UID:$who-uid
FN:$who Roe
N:Roe;$who;;;
ADR:;;1 $who St;Boston;MA;02110;
END:VCARD
CARD
done
sync_all
[ "$(record 'Roe')" = 2 ] || fail "the Roes are not in VELMDB"
dav -X DELETE "${book}Carl.vcf" -o /dev/null
velmdb_keys '<Esc>fDoe<F10>dd<Enter>qq'
sync_all
[ "$rc" = 0 ] || fail "delete sync exit $rc"
server_card 'Carl' >/dev/null && fail "Carl is back on the server"
server_card 'Jane Doe' >/dev/null && fail "Jane Doe is still on the server"
[ "$(server_cards)" = 2 ] || fail "the server holds $(server_cards) cards, not 2"
"$velmdb" --sync "$work/vdir" --dry-run 2>&1 | grep -q 'VELMDB 0 added, 0 changed, 0 deleted; cards 0 added' ||
  fail "the sides are not in step"

step "radicale stopped by its own pid"
kill "$radicale_pid"; wait "$radicale_pid" 2>/dev/null || true; radicale_pid=
echo "all steps passed"
