#!/bin/bash
# The desktop entry and the AppStream metadata of an installed tree pass their
# validators (without the network), and the metadata declares what the game is.
# Usage: check-validators.sh PREFIX
. "$(dirname "$0")/testlib.sh"
prefix=$1

desktop-file-validate "$prefix/share/applications/org.kolvane.Kolvane.desktop" > "$scratch/desktop.log" 2>&1
check "desktop-file-validate passes the desktop entry" test $? -eq 0
check "desktop-file-validate has nothing to say about it" test ! -s "$scratch/desktop.log"
cat "$scratch/desktop.log" >&2
metainfo=$prefix/share/metainfo/org.kolvane.Kolvane.metainfo.xml
check "appstreamcli validate passes the metadata" appstreamcli validate --no-net --no-color "$metainfo"
# What the metadata says of the game: its licence, both ways to play, and no
# address that leads nowhere.
check "the metadata gives the project's licence as MIT" grep -q '<project_license>MIT</project_license>' "$metainfo"
check "the metadata's own licence is one AppStream accepts" \
    grep -Eq '<metadata_license>(MIT|CC0-1.0|FSFAP)</metadata_license>' "$metainfo"
check "the metadata declares the keyboard" grep -q '<control>keyboard</control>' "$metainfo"
check "the metadata declares the game controller" grep -q '<control>gamepad</control>' "$metainfo"
check "the metadata names no web address" test -z "$(grep -E '<url|https?://' "$metainfo")"
finish
