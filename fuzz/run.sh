#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them for a bounded time: the Serializer decoder
# seeded with the hand-written golden vectors, then the gzip reader, the WAV reader of the clip
# files (seeded with shipped clips), then the socket protocol's
# frame and typed-object decoders (seeded with encoded frames), then the HTTP tunnel's bodies and
# answer head, the move reader, the replay container (seeded with stored replays), the match
# server's checks of what it relays, its readers of the login and team-selection parameters, the
# web gateway's form reader, the replay download's Base64, the match session's dispatcher of
# the match server's responses, the client's texts page, pictures and start-up download, and the
# social server's request handlers.
# Fails when a fuzzer finds a crash, a leak or a hang.
#   FUZZ_SECONDS   run time of the Serializer fuzzer (default 30; the gzip, WAV, move, replay, relay,
#                  Base64 and dispatcher ones get a third each, the socket ones a half each, the
#                  match parameters, gateway form, client input and social ones a sixth each)
#   FUZZ_BUILD     build directory (default build-fuzz in the repository)
#   FUZZ_JOBS      parallel build jobs (default 4)
#   FUZZ_BUILD_ONLY=1 builds the targets and runs none
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (Debian packages clang and libclang-rt-dev)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-4}" --target serializer_fuzz gzip_fuzz wav_fuzz socket_fuzz move_fuzz socket_tunnel_fuzz replay_fuzz \
  relay_fuzz base64_fuzz game_cmd_fuzz match_params_fuzz gateway_form_fuzz client_input_fuzz social_fuzz
[ "${FUZZ_BUILD_ONLY:-0}" != "1" ] || exit 0

# run_fuzzer TARGET SECONDS MAX_LEN ARTIFACT_PREFIX CORPUS [SEEDS] [-dict=FILE]
run_fuzzer() {
  local target="$1" time="$2" max_len="$3" prefix="$4"
  shift 4
  "$build/$target" "$@" -max_total_time="$time" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$prefix" -print_final_stats=1
}

# hex_seeds OUT_FOLDER PREFIX FILE...: each commented hexadecimal file ("#" starts a comment) as a
# seed of its own name, behind the PREFIX's hexadecimal bytes.
hex_seeds() {
  local folder="$1" prefix="$2" hex digits out i
  shift 2
  for hex in "$@"; do
    digits="$prefix$(sed 's/#.*//' "$hex" | tr -d ' \t\r\n')"
    out="$folder/$(basename "$hex" .hex)"
    : >"$out"
    for ((i = 0; i < ${#digits}; i += 2)); do
      printf "\\x${digits:i:2}" >>"$out"
    done
  done
}

# Seeds: the golden vectors, from their hexadecimal text ("#" starts a comment).
seeds="$build/seeds"
corpus="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$seeds" "$corpus" "$artifacts" "$build/gzip-corpus" "$build/gzip-seeds"
hex_seeds "$seeds" "" "$root"/tests/fixtures/serializer/golden/*.hex "$root"/tests/fixtures/framework/scene/*.hex

echo "== fuzzing the Serializer decoder for ${seconds}s"
run_fuzzer serializer_fuzz "$seconds" 4096 "$artifacts/" "$corpus" "$seeds" -dict="$root/fuzz/serializer.dict"

echo "== fuzzing the gzip reader for $((seconds / 3 + 1))s"
printf '{"a":[1,2,3]}' | gzip -c >"$build/gzip-seeds/small.gz"
run_fuzzer gzip_fuzz "$((seconds / 3 + 1))" 4096 "$artifacts/gzip-" "$build/gzip-corpus" "$build/gzip-seeds"

echo "== fuzzing the WAV reader of the clip files for $((seconds / 3 + 1))s"
mkdir -p "$build/wav-corpus" "$build/wav-seeds"
cp "$root"/assets/audio/clips/Tap.wav "$root"/assets/audio/clips/Skip.wav "$build/wav-seeds/"
run_fuzzer wav_fuzz "$((seconds / 3 + 1))" 65536 "$artifacts/wav-" "$build/wav-corpus" "$build/wav-seeds"

echo "== fuzzing the socket frame and typed-object decoders for $((seconds / 2 + 1))s"
# Seeds from a file of "name hexdigits" lines into a folder.
write_seeds() {
  mkdir -p "$2"
  while read -r name digits; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    out="$2/$name"
    : >"$out"
    for ((i = 0; i < ${#digits}; i += 2)); do
      printf "\\x${digits:i:2}" >>"$out"
    done
  done <"$1"
}
mkdir -p "$build/socket-corpus" "$build/tunnel-corpus"
write_seeds "$root/fuzz/socket-seeds.hex" "$build/socket-seeds"
run_fuzzer socket_fuzz "$((seconds / 2 + 1))" 8192 "$artifacts/socket-" "$build/socket-corpus" "$build/socket-seeds" -dict="$root/fuzz/socket.dict"

echo "== fuzzing the HTTP tunnel's decoders for $((seconds / 2 + 1))s"
write_seeds "$root/fuzz/socket-tunnel-seeds.hex" "$build/tunnel-seeds"
run_fuzzer socket_tunnel_fuzz "$((seconds / 2 + 1))" 8192 "$artifacts/tunnel-" "$build/tunnel-corpus" "$build/tunnel-seeds" -dict="$root/fuzz/socket.dict"

echo "== fuzzing the move-message reader for $((seconds / 3 + 1))s"
# Seeds: the hand-written move vectors behind two bytes of limits (16 objects, 8 heroes).
mkdir -p "$build/move-corpus" "$build/move-seeds"
hex_seeds "$build/move-seeds" 0F07 "$root"/tests/fixtures/move/golden/*.hex
run_fuzzer move_fuzz "$((seconds / 3 + 1))" 8192 "$artifacts/move-" "$build/move-corpus" "$build/move-seeds" -dict="$root/fuzz/move.dict"

echo "== fuzzing the replay container reader for $((seconds / 3 + 1))s"
# Seeds: stored replays as the client records them, behind a first byte of 2 (the stored, gzip
# form, with a whole match's cap on inflating; a first byte with bit 0 set reads the inflated
# form).
mkdir -p "$build/replay-corpus" "$build/replay-seeds" "$build/base64-corpus" "$build/base64-seeds"
shopt -s nullglob
for stored in "$root"/fuzz/replays/*.replay; do
  name="$(basename "$stored" .replay)"
  { printf '\x02'; cat "$stored"; } >"$build/replay-seeds/$name"
  # The Base64 fuzzer reads at most 64 KiB inflated: the head of a replay is seed enough.
  head -c 3072 "$stored" | base64 -w0 >"$build/base64-seeds/$name"
done
run_fuzzer replay_fuzz "$((seconds / 3 + 1))" 65536 "$artifacts/replay-" "$build/replay-corpus" "$build/replay-seeds"

echo "== fuzzing the match server's relay checks for $((seconds / 3 + 1))s"
mkdir -p "$build/relay-corpus"
write_seeds "$root/fuzz/relay-seeds.hex" "$build/relay-seeds"
run_fuzzer relay_fuzz "$((seconds / 3 + 1))" 16384 "$artifacts/relay-" "$build/relay-corpus" "$build/relay-seeds" -dict="$root/fuzz/relay.dict"

echo "== fuzzing the replay download's Base64 for $((seconds / 3 + 1))s"
run_fuzzer base64_fuzz "$((seconds / 3 + 1))" 8192 "$artifacts/base64-" "$build/base64-corpus" "$build/base64-seeds"

echo "== fuzzing the match server's login and team-selection readers for $((seconds / 6 + 1))s"
mkdir -p "$build/match-params-corpus"
write_seeds "$root/fuzz/match-params-seeds.hex" "$build/match-params-seeds"
run_fuzzer match_params_fuzz "$((seconds / 6 + 1))" 4096 "$artifacts/match-params-" "$build/match-params-corpus" "$build/match-params-seeds" -dict="$root/fuzz/relay.dict"

echo "== fuzzing the web gateway's form reader for $((seconds / 6 + 1))s"
mkdir -p "$build/gateway-form-corpus" "$build/gateway-form-seeds"
printf 'application/x-www-form-urlencoded\nt=PlayerGateway&m=getToken&u_app_param=arena' \
  >"$build/gateway-form-seeds/urlencoded"
printf 'multipart/form-data; boundary=XyZ\n--XyZ\r\nContent-Disposition: form-data; name="t"\r\n\r\nGameGateway\r\n--XyZ\r\nContent-Disposition: form-data; name="m"\r\n\r\ngetReplay\r\n--XyZ\r\nContent-Disposition: form-data; name="data"; filename="data.dat"\r\nContent-Type: application/octet-stream\r\n\r\n\x00\x01\x0a\r\n--XyZ--' \
  >"$build/gateway-form-seeds/multipart"
run_fuzzer gateway_form_fuzz "$((seconds / 6 + 1))" 4096 "$artifacts/gateway-form-" "$build/gateway-form-corpus" "$build/gateway-form-seeds"

echo "== fuzzing the match session's dispatcher for $((seconds / 3 + 1))s"
mkdir -p "$build/game-cmd-corpus"
write_seeds "$root/fuzz/game-cmd-seeds.hex" "$build/game-cmd-seeds"
run_fuzzer game_cmd_fuzz "$((seconds / 3 + 1))" 16384 "$artifacts/game-cmd-" "$build/game-cmd-corpus" "$build/game-cmd-seeds" -dict="$root/fuzz/socket.dict"

echo "== fuzzing the client's texts page, pictures and start-up download for $((seconds / 6 + 1))s"
# Seeds: the first byte picks the reader (0 texts, 1 picture, 2 start-up reply).
mkdir -p "$build/client-input-corpus" "$build/client-input-seeds"
{ printf '\x00'; head -c 8192 "$root/content/texts/us.xml"; } >"$build/client-input-seeds/texts"
for picture in "$root"/content/pictures/league/*.png; do
  { printf '\x01'; cat "$picture"; } >"$build/client-input-seeds/$(basename "$picture")"
  break
done
hex_seeds "$build/client-input-seeds" 02 "$root"/tests/fixtures/serializer/golden/*.hex
run_fuzzer client_input_fuzz "$((seconds / 6 + 1))" 65536 "$artifacts/client-input-" "$build/client-input-corpus" "$build/client-input-seeds" -dict="$root/fuzz/serializer.dict"

echo "== fuzzing the social server's request handlers for $((seconds / 6 + 1))s"
# Seeds: requests of four players in two teams, as the harness reads them.
mkdir -p "$build/social-corpus"
write_seeds "$root/fuzz/social-seeds.hex" "$build/social-seeds"
run_fuzzer social_fuzz "$((seconds / 6 + 1))" 4096 "$artifacts/social-" "$build/social-corpus" "$build/social-seeds" -dict="$root/fuzz/social.dict"
