#!/bin/sh
# Two players on one set of stand-ins, each on a profile of his own that lasts the whole road: the founder's clan,
# Nova's application, his acceptance and rank, his day in the clan; the founder removes him while Nova plays, takes
# him in again, Nova leaves, and the founder disperses the clan. run.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

road clans founder nova

play founder founder
play nova applicant
play founder accepts
play nova member
play nova korean

# Nova waits in the lobby for the word of his removal, which comes while he plays.
meanwhile removed '> wait-chat channel' play nova removed
play founder removes
finish removed

play nova applicant_again
play founder accepts_again
play nova leaves
play founder disperses
