#!/usr/bin/env bash
# Retakes every picture in docs/screens/ through the off-screen renderer:
#
#   bash docs/screens/shoot.sh [BUILD_DIR]
#
# The game starts from a leaderboard of five earlier players, so the leaderboard picture
# has rows to show; --seed 1 fixes the first day's market and event.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/save.son" <<'SON'
{"SaveActor":[{"Score":496540,"Name":"老周","FullName":"Actor"}, {"Score":296540,"Name":"阿强","FullName":"Actor"}, {"Score":196540,"Name":"陈大胆","FullName":"Actor"}, {"Score":96540,"Name":"小芳","FullName":"Actor"}, {"Score":-13460,"Name":"王小明","FullName":"Actor"}, "List<Actor>"],"FullName":"Dictionary<string,any>"}
SON
cd "$root"
LC_ALL=C.UTF-8 "$build/app/fortydays" --headless --seed 1 --data-dir "$data" --script docs/screens/screens.script

# The main screen in the other languages, chosen as a player's system would choose them.
for language in en:en_US.UTF-8 zh-Hant:zh_TW.UTF-8; do
    name=${language%%:*}
    rm -f "$data/save.son" "$data/game.son"
    sed -n '1,/screenshot docs\/screens\/main.png/p' docs/screens/screens.script |
        grep -v '^screenshot ' >"$data/main.script"
    echo "screenshot docs/screens/main-$name.png" >>"$data/main.script"
    LC_ALL= LC_MESSAGES= LANGUAGE= LANG=${language#*:} \
        "$build/app/fortydays" --headless --seed 1 --data-dir "$data" --script "$data/main.script"
done
