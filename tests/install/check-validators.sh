#!/bin/bash
# The desktop entry and the AppStream metadata of an installed tree pass their
# validators (without the network: the screenshots are not fetched).
# Usage: check-validators.sh PREFIX
. "$(dirname "$0")/testlib.sh"
prefix=$1

desktop-file-validate "$prefix/share/applications/org.kolvane.Kolvane.desktop" > "$scratch/desktop.log" 2>&1
check "desktop-file-validate passes the desktop entry" test $? -eq 0
check "desktop-file-validate has nothing to say about it" test ! -s "$scratch/desktop.log"
cat "$scratch/desktop.log" >&2
check "appstreamcli validate passes the metadata" \
    appstreamcli validate --no-net --no-color "$prefix/share/metainfo/org.kolvane.Kolvane.metainfo.xml"
finish
