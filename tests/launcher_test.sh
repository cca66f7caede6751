#!/bin/sh
# The start of the workbench (velmar-start): copied into a folder beside a stand-in "velmar" that
# writes what it was started with, it must start that program with the same arguments, its own
# path first, and ask the C library for huge pages, keeping whatever setting the user gave.
#   launcher_test.sh <path of velmar-start>
start=$1
folder=$(mktemp -d "${TMPDIR:-/tmp}/velmar-start-XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
cp "$start" "$folder/velmar-start" || exit 1
cat > "$folder/velmar" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$0" "$@" "tunables=${GLIBC_TUNABLES-<unset>}" > "$(dirname "$0")/started"
STANDIN
chmod +x "$folder/velmar"
failed=0

# expect <what> <expected lines, each a line of its own> -- the stand-in's record against them.
expect() {
  what=$1; shift
  printf '%s\n' "$@" > "$folder/expected"
  if ! cmp -s "$folder/expected" "$folder/started"; then
    echo "FAILED: $what"; echo "expected:"; cat "$folder/expected"; echo "started with:"; cat "$folder/started" 2>/dev/null
    failed=1
  fi
  rm -f "$folder/started"
}

env -u GLIBC_TUNABLES "$folder/velmar-start" '/IA"Plexo"' 'a name with spaces' ''
expect "no setting given: huge pages asked, arguments as given" \
  "$folder/velmar" '/IA"Plexo"' 'a name with spaces' '' "tunables=glibc.malloc.hugetlb=1"

GLIBC_TUNABLES=glibc.malloc.arena_max=2 "$folder/velmar-start" /IA"Zov"
expect "another setting given: kept, huge pages added" \
  "$folder/velmar" '/IAZov' "tunables=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"

GLIBC_TUNABLES=glibc.malloc.hugetlb=0 "$folder/velmar-start"
expect "the user's own huge-page setting: left as given" \
  "$folder/velmar" "tunables=glibc.malloc.hugetlb=0"

rm "$folder/velmar"
if message=$("$folder/velmar-start" 2>&1); then
  echo "FAILED: no program beside the start, yet it answered success"; failed=1
elif ! echo "$message" | grep -q "cannot be started"; then
  echo "FAILED: no program beside the start, and no message saying so: $message"; failed=1
fi
exit $failed
