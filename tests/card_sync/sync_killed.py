#!/usr/bin/env python3
"""Usage: sync_killed.py VELMDB [--rounds N]. velmdb --sync killed (SIGKILL)
at random moments (a fixed seed), then run again, which repairs the data
base, and once more: no contact may be lost or doubled on either side.

Two kinds of round, from a copy of a prepared state each time:
  first   a data base of 150 records never synced and a folder of 150 other
          cards: every contact must end up once on each side;
  later   both sides in step, then 40 cards deleted and 40 edited in the
          folder: the 40 go from the data base, the 40 edits reach it."""
import os, random, shutil, signal, struct, subprocess, sys, tempfile, time

RECORD = 251
velmdb = sys.argv[1]
rounds = int(sys.argv[sys.argv.index("--rounds") + 1]) if "--rounds" in sys.argv else 20
rng = random.Random(20261213)


def card(uid, last, street):
    return ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%s\r\nFN:Pat %s\r\nN:%s;Pat;;;\r\n"
            "EMAIL:%s@example.org\r\nADR;TYPE=HOME:;;%s;Springfield;IL;62704;\r\nEND:VCARD\r\n"
            % (uid, last, last, uid, street))


def write_cards(folder, prefix, n):
    os.makedirs(folder, exist_ok=True)
    for i in range(n):
        with open(os.path.join(folder, "%s%d.vcf" % (prefix, i)), "w", newline="") as f:
            f.write(card("%s%d" % (prefix, i), "%s%04d" % (prefix.upper(), i), "%d Elm St" % i))


def sync(home, folder, kill_after=None):
    env = dict(os.environ, VELMDB_HOME=home)
    p = subprocess.Popen([velmdb, "--sync", folder, "--allow-mass-delete"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if kill_after is not None:
        time.sleep(kill_after)
        p.send_signal(signal.SIGKILL)
    _, err = p.communicate()
    return p.returncode, err.decode()


def records(home):
    """(last name, street 1) of every record in use."""
    data = open(os.path.join(home, "VELMDB.DAT"), "rb").read()
    out = []
    for n in range(1, len(data) // RECORD):
        r = data[n * RECORD:(n + 1) * RECORD]
        if struct.unpack("<i", r[:4])[0] != 0:
            continue
        field = lambda at: r[at + 1:at + 1 + r[at]].decode("cp437").rstrip(" ")
        out.append((field(20), field(113)))
    return sorted(out)


def cards(folder):
    out = []
    for name in os.listdir(folder):
        if not name.endswith(".vcf"):
            continue
        text = open(os.path.join(folder, name), newline="").read()
        last = [l for l in text.split("\r\n") if l.startswith("N:")][0][2:].split(";")[0]
        out.append(last)
    return sorted(out)


def prepare(base):
    """first/: a data base of Y records never synced, a folder of X cards.
    later/: the two sides in step (300 contacts)."""
    first = os.path.join(base, "first")
    write_cards(os.path.join(base, "ys"), "y", 150)
    code, err = sync(os.path.join(first, "home"), os.path.join(base, "ys"))
    assert code == 0, err
    os.remove(os.path.join(first, "home", "VELMDB.SYN"))
    write_cards(os.path.join(first, "cards"), "x", 150)
    # The links name the folder: the rounds work where this sync did.
    work = os.path.join(base, "work")
    shutil.copytree(first, work)
    code, err = sync(os.path.join(work, "home"), os.path.join(work, "cards"))
    assert code == 0, err
    later = os.path.join(base, "later")
    shutil.move(work, later)
    return first, later


def check(name, got, want):
    if got != want:
        missing = sorted(set(want) - set(got))[:5]
        extra = [x for x in got if got.count(x) > want.count(x)][:5]
        print("FAILED: %s: %d instead of %d; missing %s, extra %s" %
              (name, len(got), len(want), missing, extra))
        sys.exit(1)


def main():
    base = tempfile.mkdtemp(prefix="velmdb-sync-killed-")
    try:
        first, later = prepare(base)
        everyone = sorted(["X%04d" % i for i in range(150)] + ["Y%04d" % i for i in range(150)])
        # How long an uncut sync takes, to kill within it.
        trial = os.path.join(base, "trial")
        shutil.copytree(first, trial)
        start = time.monotonic()
        sync(os.path.join(trial, "home"), os.path.join(trial, "cards"))
        span = max(time.monotonic() - start, 0.02)
        killed = 0
        for n in range(rounds):
            kind = "first" if n % 2 == 0 else "later"
            work = os.path.join(base, "work")
            shutil.copytree(first if kind == "first" else later, work)
            home, folder = os.path.join(work, "home"), os.path.join(work, "cards")
            want_records = [(x, None) for x in everyone]
            if kind == "later":
                names = sorted(os.listdir(folder))
                rng.shuffle(names)
                for name in names[:40]:
                    os.remove(os.path.join(folder, name))
                for name in names[40:80]:
                    path = os.path.join(folder, name)
                    text = open(path, newline="").read().replace(" Elm St", " Oak Ave")
                    open(path, "w", newline="").write(text)
            code, _ = sync(home, folder, kill_after=rng.uniform(0, span * 1.2))
            killed += code == -signal.SIGKILL
            for _ in range(2):
                code, err = sync(home, folder)
                if code != 0:
                    print("FAILED: round %d (%s): the sync after the kill: exit %d\n%s" %
                          (n, kind, code, err))
                    sys.exit(1)
            got_cards = cards(folder)
            got_records = records(home)
            if kind == "first":
                check("round %d first: cards" % n, got_cards, everyone)
                check("round %d first: records" % n, [r[0] for r in got_records], everyone)
            else:
                left = sorted(got_cards)
                check("round %d later: records" % n, [r[0] for r in got_records], left)
                check("round %d later: cards" % n, len(left) * [0], 260 * [0])
                oaks = sorted(r[0] for r in got_records if r[1].endswith("Oak Ave"))
                check("round %d later: edits" % n, len(oaks) * [0], 40 * [0])
            code, err = sync(home, folder)
            if "VELMDB 0 added, 0 changed, 0 deleted; cards 0 added, 0 changed, 0 deleted" not in err:
                print("FAILED: round %d (%s): not in step afterwards:\n%s" % (n, kind, err))
                sys.exit(1)
            shutil.rmtree(work)
        print("%d rounds, %d syncs killed before their end: nothing lost or doubled" %
              (rounds, killed))
    finally:
        shutil.rmtree(base, ignore_errors=True)


main()
