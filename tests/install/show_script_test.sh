#!/usr/bin/env bash
# `hqreports show --script` drives the dialogs its lines open: the item fetch dialog is searched, a row is
# chosen and the open dialog pictured (the picture is the window with the dialog over it); a second run
# picks a row into the item chooser with OK; a pick line answers the pick dialog.
set -euo pipefail
BUILD_DIR=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen HQ_ERROR_LOG=$work/error.log
"$BUILD_DIR/hqreports" demo-db demo.db 2>/dev/null
show() { "$BUILD_DIR/hqreports" show --db demo.db --user 1 --company 1 --department 0 --date 2024-03-31 "$@" 2>/dev/null; }

printf 'select inv8\nchoose cboBinGdn #0\nclick cmdFetch\nfetch on ItemDescription\nfetch type a\nfetch row 2\n' >open.txt
out=$(show --script open.txt --screenshot dialog.png) || { echo "show failed:"; echo "$out"; exit 1; }
if echo "$out" | grep -q '"event":"\(error\|log\)"'; then echo "$out"; exit 1; fi
[ -s dialog.png ] || { echo "no picture of the open dialog"; exit 1; }
[ ! -e error.log ] || { echo "error log written:"; cat error.log; exit 1; }

printf 'select inv8\nchoose cboBinGdn #0\nclick cmdFetch\nfetch on ItemDescription\nfetch type a\nfetch row 1\nfetch ok\nprint cboItem\n' >pick.txt
out=$(show --script pick.txt)
if echo "$out" | grep -q '"event":"\(error\|log\)"'; then echo "$out"; exit 1; fi
echo "$out" | grep '"name":"cboItem"' | grep -q '"listIndex":[0-9]' || { echo "no item picked:"; echo "$out"; exit 1; }
# The pick dialog is answered by the script's pick line, as in the headless driver.
printf 'select inv9\npick 38\nclick cmdAdd\nprint lstItems\n' >lookup.txt
out=$(show --script lookup.txt)
echo "$out" | grep '"name":"lstItems"' | grep -q '"itemData":38' || { echo "pick not answered:"; echo "$out"; exit 1; }
echo "show mode drove the fetch and pick dialogs"
