#!/usr/bin/env python3
"""compare.py [--names OURS,PEER] RUNS OUT_DIR OURS_CMD... -- PEER_CMD...

Runs the two commands alternately RUNS times each (one warm-up each first), each writing
OUT_DIR/{ours,peer}.jpg, and prints median wall time, the ratio ours/peer, peak resident memory
(per process, from wait4) and the JPEG sizes. --names labels the two (default ours,scrot)."""
import os
import statistics
import subprocess
import sys
import time


def run(cmd):
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed: {' '.join(cmd)} (status {status})")
    return elapsed, usage.ru_maxrss  # KiB on Linux


def main():
    args = sys.argv[1:]
    names = ("ours", "scrot")
    if args[0] == "--names":
        names = tuple(args[1].split(","))
        args = args[2:]
    runs, out = int(args[0]), args[1]
    rest = args[2:]
    split = rest.index("--")
    ours = rest[:split] + [os.path.join(out, "ours.jpg")]
    peer = rest[split + 1 :] + [os.path.join(out, "peer.jpg")]
    run(ours), run(peer)
    times = {"ours": [], "peer": []}
    rss = {"ours": 0, "peer": 0}
    for _ in range(runs):
        for name, cmd in (("ours", ours), ("peer", peer)):
            t, m = run(cmd)
            times[name].append(t)
            rss[name] = max(rss[name], m)
    med = {k: statistics.median(v) for k, v in times.items()}
    size = {k: os.path.getsize(os.path.join(out, k + ".jpg")) for k in times}
    for key, name in zip(("ours", "peer"), names):
        print(f"  {name}: median {med[key]*1000:7.1f} ms, peak RSS {rss[key]/1024:6.1f} MiB, "
              f"JPEG {size[key]} bytes")
    print(f"  ratio {names[0]}/{names[1]}: time {med['ours']/med['peer']:.3f}, "
          f"JPEG size {size['ours']/size['peer']:.3f}")


if __name__ == "__main__":
    main()
