#!/usr/bin/env python3
"""Grows the English level list from WordNet's noun categories.

Each new level is one category: 3 to 8 common words (in the wamerican list) of 3 to 12 letters taken
from the hyponyms of one noun synset, with the synset's name as the tip. Levels get harder along the
list: more words and longer ones. The words are cut by `tessalo-levels split` (the splitter and checker
of the game), and the whole list is checked by `tessalo-levels check` at the end.

The first line is written by hand: the first tutorial teaches on its word NORTH.

The list is only ever grown at its end: the saved level of a player indexes it, so the lines already
in the file are kept byte for byte and never reordered. Categories and word sets already used are
skipped, so a second run with a larger --count appends new levels after the old ones.

Runs offline with Debian's wordnet-base, wamerican and wamerican-small installed:

  tools/level_builder/build_levels.py --tool build/<dir>/bin/tessalo-levels --count 1200
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

WORD = re.compile(r"^[a-z]{3,12}$")
NAME_PART = re.compile(r"^[a-z]+$")
# A sense glossed this way makes its word unfit for a level in any of its senses.
OFFENSIVE_GLOSS = re.compile(
    r"offensive|slur|vulgar|obscene|derogator|disparag|contempt|insult|sexual|genital|"
    r"copulat|excrement|feces|urinat|prostitut|pornograph",
    re.IGNORECASE)
# Kinds of category a word puzzle has no business with: nothing below these synsets becomes a level.
EXCLUDED_ROOTS = {
    "sexual_activity", "sex_act", "drug_of_abuse", "killing", "torture", "execution",
    "bad_person", "unpleasant_person", "wrongdoer", "criminal", "victim", "slave", "sin",
    "genitalia", "reproductive_organ", "body_waste", "excretion", "disease", "illness",
    "disorder", "injury", "pathology", "symptom", "death", "corpse", "weapon_of_mass_destruction",
    "racist", "religious_person", "religion", "deity", "spiritual_being", "sex", "sexual_desire",
    "sexual_love", "homosexual", "woman", "man", "adult", "juvenile", "lover", "relative",
    "unfortunate", "misfit", "simpleton", "nonworker", "ethnic_group", "people", "inhabitant",
}
# People are a theme only as workers, players and performers: every other kind of person is too near
# to an insult.
PERSON_ROOTS = {"worker", "professional", "performer", "athlete", "musician", "scientist", "skilled_worker",
                "craftsman", "serviceman", "entertainer", "player", "expert"}
# Lexicographer files (WordNet noun.*) that hold themes a player recognises, easiest first.
THEME_FILES = {
    13: 0,  # food
    5: 0,   # animal
    20: 0,  # plant
    6: 1,   # artifact
    8: 1,   # body
    17: 1,  # natural object
    27: 1,  # substance
    4: 2,   # act: sports, games, dances
    18: 2,  # person: jobs, players
    10: 2,  # communication: music, writing
    25: 2,  # shape
    28: 2,  # time
    15: 3,  # location
    19: 3,  # phenomenon: weather
    11: 3,  # event
    12: 3,  # feeling
    21: 3,  # possession: money
    7: 3,   # attribute: colours
    9: 3,   # cognition: sciences
    23: 3,  # quantity: units
}

# Difficulty along the list: (first level, words, shortest, longest, long from, long words at least).
SCHEDULE = [
    (0, (3, 3), 3, 5, 0, 0),
    (60, (3, 4), 3, 6, 5, 1),
    (200, (4, 4), 3, 7, 6, 1),
    (350, (4, 5), 3, 8, 6, 2),
    (550, (5, 5), 3, 9, 7, 2),
    (750, (5, 6), 3, 10, 7, 2),
    (950, (6, 7), 3, 12, 8, 2),
    (1150, (7, 8), 3, 12, 8, 3),
]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


class WordNet:
    def __init__(self, folder):
        self.synsets = {}
        with open(os.path.join(folder, "data.noun"), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                head, _, gloss = line.partition(" | ")
                parts = head.split()
                offset, lexfile = parts[0], int(parts[1])
                count = int(parts[3], 16)
                lemmas = [parts[4 + 2 * i] for i in range(count)]
                at = 4 + 2 * count
                pointers = int(parts[at])
                hyponyms, hypernyms = [], []
                for i in range(pointers):
                    symbol, target = parts[at + 1 + 4 * i], parts[at + 2 + 4 * i]
                    if symbol == "~":
                        hyponyms.append(target)
                    elif symbol == "@":
                        hypernyms.append(target)
                self.synsets[offset] = (lexfile, lemmas, hyponyms, hypernyms, gloss.strip())
        # How common each sense of a lemma is: 1 for its first (most frequent) noun sense.
        self.ranks = {}
        with open(os.path.join(folder, "index.noun"), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split()
                lemma, senses = parts[0], int(parts[2])
                tagged = int(parts[len(parts) - senses - 1])
                for i, offset in enumerate(parts[len(parts) - senses:]):
                    # Senses never met in the tagged corpus come in no particular order: none of
                    # them counts as the main one ("chess" the grass is listed before the game).
                    self.ranks[(lemma, offset)] = i + 1 if i < tagged or senses == 1 else max(i + 1, 2)

    def rank(self, lemma, offset):
        return self.ranks.get((lemma.lower(), offset), 99)

    def ancestors(self, offset):
        seen, todo = set(), [offset]
        while todo:
            o = todo.pop()
            for h in self.synsets[o][3]:
                if h not in seen:
                    seen.add(h)
                    todo.append(h)
        return seen


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--tool", required=True, help="the tessalo-levels program")
    ap.add_argument("--count", type=int, default=1200, help="levels the list should hold")
    ap.add_argument("--levels", default=os.path.join(ROOT, "resources/levels/us.txt"))
    ap.add_argument("--wordnet", default="/usr/share/wordnet")
    ap.add_argument("--dict", default="/usr/share/dict/american-english")
    ap.add_argument("--common", default="/usr/share/dict/american-english-small")
    ap.add_argument("--seed", type=int, default=4242)
    args = ap.parse_args()

    words_ok = {w for w in read_lines(args.dict) if WORD.match(w)}
    common = {w for w in read_lines(args.common) if WORD.match(w)}
    blocked = {w.strip() for w in read_lines(os.path.join(HERE, "blocklist.txt"))
               if w.strip() and not w.startswith("#")}
    excluded_tips = {t.strip() for t in read_lines(os.path.join(HERE, "excluded_tips.txt"))
                     if t.strip() and not t.startswith("#")}
    wn = WordNet(args.wordnet)

    # Words with any offensive sense, and every lemma that is also a capitalised (proper) name.
    for lexfile, lemmas, _, _, gloss in wn.synsets.values():
        if OFFENSIVE_GLOSS.search(gloss):
            blocked.update(l.lower() for l in lemmas)
    excluded = {o for o, s in wn.synsets.items() if any(l.lower() in EXCLUDED_ROOTS for l in s[1])}
    person_roots = {o for o, s in wn.synsets.items() if s[0] == 18 and any(l in PERSON_ROOTS for l in s[1])}

    def fit(lemma):
        return lemma in words_ok and lemma not in blocked and WORD.match(lemma)

    def tip_of(offset):
        # The synset's clearest name: the lemma for which this is the commonest sense ("cut of meat"
        # rather than "cut"), the longer one on a tie.
        names = sorted(wn.synsets[offset][1], key=lambda l: (wn.rank(l, offset), -len(l)))
        name = names[0]
        if wn.rank(name, offset) > 2:
            return None
        parts = name.split("_")
        if len(name) > 22 or not all(NAME_PART.match(p) and p in words_ok for p in parts):
            return None
        if not all(p in common for p in parts) or any(p in blocked for p in parts):
            return None
        text = " ".join(parts)
        return text[0].upper() + text[1:]

    # Candidate categories: the first fitting lemma of each hyponym synset, two levels deep.
    categories = []
    for offset, (lexfile, lemmas, hyponyms, _, _) in wn.synsets.items():
        if lexfile not in THEME_FILES or len(hyponyms) < 2:
            continue
        lineage = wn.ancestors(offset) | {offset}
        if lineage & excluded:
            continue
        if lexfile == 18 and not lineage & person_roots:
            continue
        tip = tip_of(offset)
        if not tip or tip in excluded_tips:
            continue
        head = tip.split()[-1].lower()
        own = {l.lower() for l in lemmas}
        found, seen = [], set()
        layer, depth = hyponyms, 0
        while layer and depth < 4:
            for h in layer:
                # The lemma whose main sense this is; a word met only in a rare sense ("ounce" as a
                # cat) would puzzle the player.
                for lemma in sorted(wn.synsets[h][1], key=lambda l: wn.rank(l, h)):
                    r = wn.rank(lemma, h)
                    if r <= 2 and fit(lemma) and lemma not in own and lemma not in seen and head not in lemma:
                        seen.add(lemma)
                        found.append((lemma, r))
                        break
            layer, depth = [h2 for h in layer for h2 in wn.synsets[h][2]], depth + 1
        if len([w for w, r in found if w in common and r == 1]) >= 3:
            categories.append((THEME_FILES[lexfile], tip, offset, found))

    # Easier categories first: friendlier themes, then more common words.
    def ease(c):
        share = sum(1 for w, r in c[3] if w in common and r == 1) / len(c[3])
        return (c[0], -round(share, 1), c[1])

    categories.sort(key=ease)

    shipped = [l for l in read_lines(args.levels) if l] if os.path.exists(args.levels) else []
    used_sets, uses, used_words = set(), {}, {}  # used_words: tip -> words already used under it
    for line in shipped:
        entries, _, tip = line.partition("---")
        words = {e.replace("_", "").lower() for e in entries.split(";")}
        used_sets.add(frozenset(words))
        uses[tip] = uses.get(tip, 0) + 1
        used_words.setdefault(tip, set()).update(words)

    rng = random.Random(args.seed)
    new_lines = []
    level = len(shipped)
    stalled = 0
    while level + len(new_lines) < args.count and stalled < 3:
        index = level + len(new_lines)
        rule = [s for s in SCHEDULE if s[0] <= index][-1]
        _, (fewest, most), shortest, longest, long_from, long_least = rule
        want = rng.randint(fewest, most)
        picked = None
        for _, tip, offset, found in categories:
            if uses.get(tip, 0) >= 4:
                continue
            taken = used_words.get(tip, set())
            # Early levels take only words in their main sense and from the commonest list.
            strict = index < 400
            pool = [w for w, r in found
                    if (w in common or not strict and r == 1) and (r == 1 or not strict)
                    and w not in taken and shortest <= len(w) <= longest]
            longs = [w for w in pool if len(w) >= long_from]
            if len(pool) < want or len(longs) < long_least:
                continue
            chosen = longs[:long_least]
            chosen += [w for w in pool if w not in chosen][: want - len(chosen)]
            if frozenset(chosen) in used_sets:
                continue
            picked = (tip, chosen)
            break
        if not picked:
            stalled += 1
            print(f"no category left for level {index + 1} ({want} words)", file=sys.stderr)
            continue
        stalled = 0
        tip, chosen = picked
        rng.shuffle(chosen)
        uses[tip] = uses.get(tip, 0) + 1
        used_words.setdefault(tip, set()).update(chosen)
        used_sets.add(frozenset(chosen))
        # Level words are shown and matched in capitals; the bonus test lower-cases a selection
        # before it looks in the dictionary.
        new_lines.append(";".join(w.upper() for w in chosen) + "---" + tip)

    if not new_lines:
        print(f"nothing to append: {len(shipped)} levels already")
        sys.exit(subprocess.run([args.tool, "check", args.levels], check=False).returncode)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        f.write("\n".join(new_lines) + "\n")
        uncut = f.name
    try:
        cut = subprocess.run([args.tool, "split", "--seed", str(args.seed), uncut],
                             capture_output=True, text=True, check=False)
    finally:
        os.unlink(uncut)
    if cut.returncode != 0:
        sys.stderr.write(cut.stderr)
        sys.exit("the splitter could not cut every new level")
    with open(args.levels, "a", encoding="utf-8") as f:
        f.write(cut.stdout)
    print(f"{len(new_lines)} levels appended, {len(shipped) + len(new_lines)} in all")
    sys.exit(subprocess.run([args.tool, "check", args.levels], check=False).returncode)


if __name__ == "__main__":
    main()
