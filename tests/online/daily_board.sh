#!/bin/sh
# A daily challenge played on the desktop (headless) and in the browser against the score
# server with_services.sh started (FD_SERVER_URL), and one more on the desktop while the
# server cannot be reached; all three games must then be on the same daily board.
#   daily_board.sh GAME [NODE WEB_TEST SITE]
# Without the browser's part it checks the desktop alone.
set -eu
game=$1
here=$(dirname "$0")
work=$(mktemp -d /tmp/fortydays-online.XXXXXX)
trap 'rm -rf "$work"' EXIT
date=$(date +%F)
board="daily:standard:$date"

"$here/daily_script.sh" "$FD_SERVER_URL" 桌面玩家 0 >"$work/desktop.script"
cat >>"$work/desktop.script" <<'SCRIPT'
await-text PanelBoard/Status_Text 本局成绩已由服务器验证
await-text PanelBoard/Mine_Text 你的名次：第 1 名（共 1 人）
SCRIPT
mkdir "$work/desktop"
"$game" --headless --script "$work/desktop.script" --data-dir "$work/desktop" --seed 1 \
    >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; exit 1; }
# The token is the player's secret: nothing the game logs may hold it.
token=$(sed -n 's/.*"OnlineToken":"\([0-9a-f]*\)".*/\1/p' "$work/desktop/save.son")
[ -n "$token" ] || { echo "no token kept in the save"; exit 1; }
if grep -q "$token" "$work/desktop.log"; then echo "the token was logged"; exit 1; fi

if [ $# -ge 4 ]; then
    node=$2 webtest=$3 site=$4
    "$here/daily_script.sh" "$FD_SERVER_URL" 网页玩家 1 >"$work/web.script"
    "$node" "$webtest" "$site" "$work/web.script"
fi

# Played with no server to reach: the game waits in the save, through a restart, and goes
# once the player gives an address that answers.
"$here/daily_script.sh" http://127.0.0.1:1 离线玩家 2 >"$work/offline.script"
echo "expect-text PanelBoard/Status_Text 本局成绩已排队，连上服务器后提交" >>"$work/offline.script"
mkdir "$work/offline"
"$game" --headless --script "$work/offline.script" --data-dir "$work/offline" --seed 1 \
    >"$work/offline.log" 2>&1 || { cat "$work/offline.log"; exit 1; }
grep -q '"OnlineQueue":' "$work/offline/save.son" || { echo "the game is not queued in the save"; exit 1; }
cat >"$work/online.script" <<SCRIPT
frames 2
click PanelTitle/OptionsButton
click PanelConfig/Online_Button
expect-text PanelOnline/Queue_Text 还有 1 局成绩等待提交，连上服务器后自动发送
type PanelOnline/Server_Input $FD_SERVER_URL
key enter
await-text PanelOnline/Queue_Text 没有待提交的成绩
SCRIPT
"$game" --headless --script "$work/online.script" --data-dir "$work/offline" --seed 1 \
    >>"$work/offline.log" 2>&1 || { cat "$work/offline.log"; exit 1; }
if grep -q '"OnlineQueue":' "$work/offline/save.son"; then echo "the sent game is still queued"; exit 1; fi

curl -sf "$FD_SERVER_URL/v1/top?board=$board&n=100" >"$work/top.json"
cat "$work/top.json"; echo
grep -q '"name":"桌面玩家"' "$work/top.json" || { echo "the desktop game is not on $board"; exit 1; }
grep -q '"name":"离线玩家"' "$work/top.json" || { echo "the queued game is not on $board"; exit 1; }
if [ $# -ge 4 ]; then
    grep -q '"name":"网页玩家"' "$work/top.json" || { echo "the browser game is not on $board"; exit 1; }
fi
echo "daily board $board holds the games"
