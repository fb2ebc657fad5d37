#!/bin/sh
# Two players on one set of stand-ins, each on a profile of his own that lasts the whole road: Ada founds a clan that
# Nova joins; she buys on each tab of its shop, gives him a product and two of its depot's items, and collects an
# achievement's step that both see; she races its grand prix, sees her points and its ranking, and chooses its level
# again once its time has run out; Nova leaves to found a clan of his own and applies for a battle, Ada applies too,
# which pairs the two clans at once, and she races in it: both see her entry in its league and both clans' scores.
# run.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

road clan_races ada nova

play ada founder
play nova joins
play ada goods
play nova receives
play ada grand_prix
play nova rival
play ada battle
play nova battle_rival
