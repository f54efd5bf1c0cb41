#!/bin/bash
# Runs the live-editor test in a Wine prefix whose display has another PPI.
# Usage: kphost_ppi_test.sh MAKE_PREFIX PREFIX PPI WINE_RUN TEST_EXE
set -eu
make_prefix=$1 prefix=$2 ppi=$3 wine=$4 test=$5
bash "$make_prefix" "$prefix" "$ppi"
WINEPREFIX=$prefix KP_EXPECT_PPI=$ppi "$wine" "$test"
