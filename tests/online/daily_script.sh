#!/bin/sh
# Writes the script of one daily challenge played to its end, for the desktop and the
# browser alike: the global boards switched on with the server's address, today's classic
# challenge started from the title, forty days by metro with every dialog answered, and
# NAME typed on the game-over screen.
#   daily_script.sh SERVER_URL NAME UNITS
# UNITS of the first good are bought on the first day, so two players' games differ (the
# server takes each distinct game once).
set -eu
server=$1 name=$2 units=$3
answer() { for i in 1 2 3 4; do echo "click-if-open PanelConfirm/OKButton"; done; }
cat <<SCRIPT
frames 2
click PanelTitle/OptionsButton
click PanelConfig/Online_Button
click PanelOnline/Online_Toggle
type PanelOnline/Server_Input $server
click PanelOnline/CloseButton
click PanelConfig/CloseButton
click PanelTitle/DailyButton
expect-open PanelBoard
click PanelBoard/Start_Button
expect-open PanelMain
frames 1
SCRIPT
answer
if [ "$units" -gt 0 ]; then
    echo "click PanelMain/MarketContent/#0"
    echo "type PanelTrade/Num_Input $units"
    echo "click PanelTrade/OKButton"
fi
# One journey more than the days: the step after the last day ends the game, and a game
# that ends sooner (health gone) leaves the rest of the clicks with no main screen to hit.
for day in $(seq 41); do
    echo "click-if-open PanelMain/Station$(( day % 8 + 1 ))"
    answer
done
cat <<SCRIPT
expect-open PanelOver
type PanelOver/Name_Input $name
click PanelOver/OKButton
expect-open PanelBoard
SCRIPT
