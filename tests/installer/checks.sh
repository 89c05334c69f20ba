# The bookkeeping of the installer and release tests, in GoogleTest's style.
# Source it from bash.
#
#   check DESCRIPTION COMMAND...      passes when COMMAND succeeds
#   expect_equal DESCRIPTION EXPECTED ACTUAL
#   record ok|failed DESCRIPTION      an outcome decided by the caller
#   checks_summary WHAT               "N WHAT checks passed, M failed";
#                                     fails when any check failed

checks_passed=0
checks_failed=0

record() {
    if [ "$1" = ok ]; then
        echo "[       OK ] $2"
        checks_passed=$((checks_passed + 1))
    else
        echo "[  FAILED  ] $2"
        checks_failed=$((checks_failed + 1))
    fi
}

check() {
    local description=$1
    shift
    if "$@"; then record ok "$description"; else record failed "$description"; fi
}

expect_equal() {
    if [ "$2" = "$3" ]; then
        record ok "$1: $3"
    else
        record failed "$1: expected '$2', found '$3'"
    fi
}

checks_summary() {
    echo "$checks_passed $1 checks passed, $checks_failed failed"
    [ "$checks_failed" -eq 0 ]
}
