#!/bin/sh
# The desktop window ends cleanly on SIGINT or SIGTERM: it is started without
# a display, left to run, sent the signal, and must be gone within the bound
# with exit status 0, as when its window is closed.
#   quit_on_signal.sh VIGILOR SIGNAL RUN_SECONDS BOUND_SECONDS [VIGILOR ARGS...]
set -u
vigilor=$1 signal=$2 run=$3 bound=$4
shift 4

writable=$(mktemp -d) || exit 1
log="$writable/vigilor.log"
trap 'rm -rf "$writable"' EXIT
export VIGILOR_WRITABLE_DIR="$writable" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Two threads of the software rasteriser: the test takes little of the machine,
# and frames the loop ran ahead of would take long to draw at the end.
export LP_NUM_THREADS=2
# In a sanitizer build: the GL driver SDL loads and unloads keeps allocations
# the leak checker can no longer trace to a library, so leaks are not judged here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A script's background job would inherit SIGINT ignored.
env --default-signal=INT "$vigilor" "$@" >"$log" 2>&1 &
pid=$!
sleep "$run"
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "vigilor ended by itself (status $?) before it was sent $signal:"
    cat "$log"
    exit 1
fi
kill -s "$signal" "$pid"
# Poll in tenths of a second up to the bound.
ticks=0
while kill -0 "$pid" 2>/dev/null; do
    if [ "$ticks" -ge $((bound * 10)) ]; then
        kill -s KILL "$pid"
        wait "$pid"
        echo "vigilor was still running ${bound} s after $signal"
        cat "$log"
        exit 1
    fi
    sleep 0.1
    ticks=$((ticks + 1))
done
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "vigilor ended with status $status after $signal (expected 0):"
    cat "$log"
    exit 1
fi
echo "vigilor ended with status 0 $((ticks / 10)).$((ticks % 10)) s after $signal"
