#!/usr/bin/env python3
"""compare.py RUNS OUT_DIR OURS_CMD... -- PEER_CMD...

Runs the two commands alternately RUNS times each (one warm-up each first), each writing
OUT_DIR/{ours,peer}.jpg, and prints median wall time, the ratio ours/peer, peak resident memory
(per process, from wait4) and the JPEG sizes."""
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
    runs, out = int(sys.argv[1]), sys.argv[2]
    rest = sys.argv[3:]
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
    print(f"  ours: median {med['ours']*1000:7.1f} ms, peak RSS {rss['ours']/1024:6.1f} MiB, "
          f"JPEG {size['ours']} bytes")
    print(f"  scrot: median {med['peer']*1000:6.1f} ms, peak RSS {rss['peer']/1024:6.1f} MiB, "
          f"JPEG {size['peer']} bytes")
    print(f"  ratio ours/scrot: time {med['ours']/med['peer']:.3f}, "
          f"JPEG size {size['ours']/size['peer']:.3f}")


if __name__ == "__main__":
    main()
