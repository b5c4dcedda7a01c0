# Sourced by measure.sh and game.sh: the CPU a running process PID uses while idle, read
# from /proc over IDLE seconds once SETTLE seconds of start-up have passed, and its peak
# resident memory.
#
#   idle_sample PID SETTLE IDLE   prints "cpu X% of a core (...), peak RSS Y MB"
idle_sample() {
    local pid=$1 settle=$2 idle=$3 hz ticks0 ticks1 hwm
    hz=$(getconf CLK_TCK)
    sleep "$settle"
    ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle"
    ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v s="$idle" -v m="$hwm" \
        'BEGIN {printf "cpu %.3f%% of a core (%d ticks of 1/%d s over %s s), peak RSS %.1f MB", t*100/hz/s, t, hz, s, m/1024}'
}
