#!/usr/bin/env bash
# Signs in from an empty data folder and fails if a log holds a secret: the signing key, the store's password, the
# platform token, the password derived from the platform user id, or any login token. no-secrets.sh BUILD_DIR
set -uo pipefail
build=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'wait 5\nstate\n' | "$build/tandu-drive" --data "$data" >"$data/answers" 2>"$data/stderr" || {
  cat "$data/stderr" >&2
  exit 1
}
grep -q '"signedIn":true' "$data/answers" || { echo "the start did not sign in" >&2; exit 1; }
key=$(cat "$data/server/sign.key")
affixes=$(cat "$data/server/sdk-affixes")
user=$(grep -o 'guest-[0-9a-f]*' "$data/sdk/sdk-identities.json")
token=$(printf 'sdk-login:%s' "$user" | openssl dgst -sha256 -hmac "$key" | sed 's/.*= //')
password=$(printf '%s%s%s' "${affixes:0:2}" "$user" "${affixes:2:2}" | md5sum | cut -d' ' -f1)
logs=("$data/stderr" "$data"/gamelogs/*)
failed=0
for secret in "$key" "$(cat "$data/store-password")" "$token" "$password"; do
  if grep -qF -- "$secret" "${logs[@]}"; then
    echo "a log holds a secret of ${#secret} characters" >&2
    failed=1
  fi
done
# The server's login tokens are 64 hexadecimal digits; none belongs in a log.
if grep -qE '[0-9a-f]{64}' "${logs[@]}"; then
  echo "a log holds something shaped like a login token" >&2
  failed=1
fi
exit $failed
