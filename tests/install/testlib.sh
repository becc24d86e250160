# shellcheck shell=bash
# Helpers for the install tests, sourced by each of them: a check that counts
# its failures, and the test's own temporary folder, removed at the end.
set -u

failures=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kolvane-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# check DESCRIPTION COMMAND...: runs the command and reports it when it fails.
check() {
    what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
