#!/usr/bin/env bash
# A rewrite that meets a full disk: the saver may write no file larger than 8 KiB, as a full
# disk would stop it. The platform's profile functions still report success, so the rewrite
# must find the cut-short copy itself: it reports the failed check (4) and leaves the file as
# it was, with no copy beside it.
set -u
saver=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"
fail() { echo "FAILED: $*"; exit 1; }

folder=$(mktemp -d /tmp/trv-full-disk.XXXXXX)
trap 'rm -rf "$folder"' EXIT
printf '[Notes]\r\nOwner=me\r\n[Big]\r\nKey0=old\r\n' >"$folder/profile.ini"
cp "$folder/profile.ini" "$folder/expected.ini"

# The server keeps the prefix's registry: it must be running before the limit is set, so that
# it does not start under it.
wineserver -p >/dev/null 2>&1 || true
(
  trap '' XFSZ
  ulimit -f 8
  exec "$root/scripts/wine-run.sh" "$saver" "Z:${folder//\//\\}\\profile.ini" big
)
rc=$?
[ "$rc" = 4 ] || fail "the rewrite reported $rc, not its failed check (4)"
cmp -s "$folder/profile.ini" "$folder/expected.ini" || fail "the file changed"
[ ! -e "$folder/profile.ini.saving" ] || fail "the copy was left beside the file"

# Without the limit the same rewrite goes through.
"$root/scripts/wine-run.sh" "$saver" "Z:${folder//\//\\}\\profile.ini" big
rc=$?
[ "$rc" = 0 ] || fail "the rewrite without a limit reported $rc"
grep -q '^Owner=me' "$folder/profile.ini" || fail "the file's own key was lost"
echo "full-disk rewrite passed"
