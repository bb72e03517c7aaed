#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Composes the compressor's built-in phrase dictionary and writes it as C++.

The real game's dictionary is not shipped with the project, so this table is
composed from common English dialogue pieces and then fitted to the exact shape
the compressor relies on (length histogram, prefix structure, blanks, "@"
sentence starts, and a few rows whose codes other tools and tests name).

Usage:
  compose_built_in_dictionary.py            write compressor/dictionary/built_in_dictionary.cpp
  compose_built_in_dictionary.py --check    verify the existing .cpp, write nothing

Exits non-zero, naming the broken rule, when a rule does not hold.
"""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "compressor" / "dictionary" / "built_in_dictionary.cpp"
SCRIPT_NAME = "compressor/tools/compose_built_in_dictionary.py"

TABLE_SIZE = 767
MAX_PHRASE = 16
LENGTH_COUNTS = {3: 221, 4: 196, 5: 123, 6: 89, 7: 54, 8: 35, 9: 27,
                 10: 8, 11: 5, 12: 1, 13: 1, 14: 4, 15: 1, 16: 2}
PREFIX_COUNT = 174
BEGIN_BLANK_COUNT = 277
END_BLANK_COUNT = 279
AT_COUNT = 59
ALPHABET = frozenset(" !'(,.@" "ABDFGHIKMNOPRSTWY" "abcdefghijklmnopqrstuvwxyz")

# Rows other parts of the project refer to by code; they stay where they are.
FIXED_ROWS = {
    "[15 01]": " in the ",
    "[15 03]": "...",
    "[15 11]": "@You ",
    "[15 1A]": "   ...Brick Road",
    "[15 1D]": " " * 14,
    "[15 1E]": "@Do you want to ",
    "[15 22]": " you ",
    "[15 23]": " you",
    "[15 68]": "the ",
    "[15 73]": " " * 7,
    "[15 95]": "  the ",
    "[15 E0]": "er ",
    "[15 FF]": "t is ",
    "[16 00]": " is",
    "[16 3E]": " " * 5,
    "[16 47]": "the",
    "[16 4E]": " " * 3,
    "[16 FF]": " home",
    "[17 00]": "also",
    "[17 68]": "in ",
    "[17 FF]": "spi",
}
BLANK_ROWS = {"[15 1D]", "[15 73]", "[16 3E]", "[16 4E]"}

# Phrases the greedy examples below depend on, wherever they land.
REQUIRED = [" something ", " of the "]

ABSENT = [" in the", "The"]

DIGITS = "0123456789" * 2 + "012"
# Text and the pieces a greedy longest-match parse must cut it into. Phrases
# have at least three characters, so a one-character piece is a character
# that no phrase starts with there.
GREEDY_CASES = [
    ("er in the ", ["er ", "in ", "the "]),
    (" something  in the  of the " + DIGITS,
     [" something ", " in the ", " of the "] + list(DIGITS)),
    ("   ...Brick Road", ["   ...Brick Road"]),
    (" you", [" you"]),
    (" you ", [" you "]),
]

# Candidates, most useful first within each length; "_" stands for a blank so
# that the lists stay readable. Each length offers more than it needs; the
# fitting step picks among them.
POOL_TEXT = r"""
ing _th he_ _an nd_ ed_ _to to_ ng_ _of on_ es_ ou_ re_ at_ _yo you @I_ _wa _be
is_ _wh hat ere _ha _he it_ _it _a_ _I_ 's_ n't 'll @Oh _my _me _so _do _go _no
_we an_ st_ nt_ ly_ ll_ and her ent tha for ter ver all ith oul igh ome ave ake
_co _ca _ma _mo _pr _pl _st _sh _sa _se _fo _fr _fi _li _lo _la _le _ne e,_ s,_
e._ t._ s._ y._ e!_ t,_ d,_ u!_ u._ u,_ ts_ rs_ ay_ ve_ me_ se_ ne_ le_ ke_ ce_
te_ de_ we_ be_ ye_ ry_ ty_ ey_ en_ as_ us_ or_ ar_ ow_ ad_ id_ ld_ rd_ ck_ gh_
ks_ ds_ al_ so_ do_ go_ no_ 'm_ 'd_ 't_ 're 've I'm _ti _tr _gr _gi _de _bu _br
_ba _bo _ev _ex _al _as _at _on _or _up _ju _ki _kn _ro _ri _pa _pe _po _sp _su
_te _un _wi _wo _ye ame ine ore our out ous ust ind ink ank ant ell ill own ook
ood eve ear eat ead ure are ers est ess ist ort art ack ick ght ugh ong ive ove
ike ide ade ble ple tle ity ery any lly nce nge ect ard eed een ass qui que ext
jus ize ss_ ns_ th_ ch_ sh_ ut_ ot_ et_ ew_ ps_ gs_ ms_ ir_ ur_ el_ il_ ge_ un_
ys_ ws_ ls_ _ag _ac _ap _ar _aw _fa _fl _fe _hi _ho _hu _im _jo _ok _ow _qu _cl
_cr _dr _da _di _mi _mu _na _ni _op _ra _sc _sl _sm _sw _ta _tu _tw _vi _wr _ga
_ge _ke ain ati int per pro ste con com oth thi wha som ich uch ach ash ush ish
oke eal ial ual ull oll oss iss ett ott att oot eep ool oom oor !!! ..! h,_ o,_
h!_ k,_ @Hm @Ah @He @It @We @So @No @My

_the _and _to_ _of_ _is_ _it_ _be_ _do_ _go_ _no_ _so_ _me_ _my_ _we_ _he_ _on_
_at_ _or_ _up_ _as_ _if_ _an_ _by_ _us_ _I'm _I'l _in_ ing_ ion_ ent_ and_ ere_
hat_ her_ ter_ ver_ ome_ ave_ ake_ ore_ our_ out_ ust_ ind_ ink_ ell_ ill_ all_
own_ ook_ ood_ eat_ ear_ ure_ are_ ers_ est_ ess_ ght_ ong_ ive_ ike_ ide_ ade_
ble_ ity_ ery_ any_ lly_ nce_ ard_ eed_ een_ ant_ ted_ ned_ red_ led_ ded_ one_
n't_ 'll_ 're_ 've_ _tha _thi _wha _wan _kno _som _com _tim _mak _tak _loo _goo
_hav _wit _are _was _not _but _all _can _her _his _one _out _get _see _now _how
_who _for _fro _she _wer _wil _jus _lik _whe _won _don _did _had _has _any _new
_too _way _day _our _him _let _got _why _yes _say _try _put _eve _onl _abo _bac
_rea _ver _muc _mor _ove _int _dow _awa _mus _nee _hel _fin _giv _tel _doe _sai
_lon _lif _lef _las _kee _kin _fee _sur _gon _cam _wen _bes _nic _tru _hea _tal
_wai _wor _sto _pla _bec _rig _thr _fri _peo _sho _bef _lit _ple _alw _tho _pro
_min _sta _ope _cou _wou that this with have here what want know just like some
come time make take look well good back much very only more over into down away
must need help find give tell does said even long life left last home keep kind
feel seem sure done gone came went best nice true hear talk wait work stop play
ould ight ough tion ment ness ever able ally ning ting king ring ding ying ling
ther thin ause body you' me,_ me._ it._ ed._ ou,_ ou._ ou!_ e... ,_I_ ._I_ ...!
@The @Thi @Wha @Wel @Yes @Hey @It' @I'm @Oh, @Oh! @Huh @My_ @No, @So_ @He_ @We_
@If_ @Do_ @Go_ @(I_ @OK, @Ah, @All @But @For @Hmm @Now @Why @How @Who @Wow @Wai
@Hel @Goo @Gre @Ple @May

_the_ _and_ @The_ _for_ @What _are_ @I'm_ _was_ @Well _not_ @Oh,_ _but_ _all_
_can_ _her_ _his_ _one_ _out_ _get_ _see_ _now_ _how_ _who_ _way_ _may_ _day_
_new_ _old_ _too_ _any_ _our_ _him_ _let_ _got_ _use_ _own_ _why_ _did_ _yes_
_say_ _man_ _try_ _put_ _off_ _big_ _bad_ _eat_ _yet_ _you' _that _this _with
_have _what _your _from _they _will _were _been _want _know _just _like _some
_when _come _here _them _then _time _make _take _look _well _good _back _very
_only _more _over _into _down _must _need _help _find _give _tell _does _said
_even _long _life _last _keep _kind _feel _sure _talk _wait _work _stop _thin
_ther _thou _abou _woul _coul _shou _thro _mone _worl _plac _neve _agai _sorr
_mayb thing there which ation ction ought ight_ other ever_ ment_ ness_ tion_
ally_ ning_ ting_ king_ ring_ ding_ ying_ ling_ sing_ ving_ ming_ ping_ ould_
ing,_ ing._ ing!_ here_ ther_ you'r you'l don't can't won't isn't I'll_ I've_
@This @That @Yes, @Hey, @It's @I'll @Okay @Wow! @Now_ @Good @Sorr @Hmm. @No,_
@Yes! @Mr._ @Why_ @How_ @Who_ @Ah,_ @(Hmm right ready every thank think about
would could still never again these those where their maybe sorry great world
place money house night found heard first after being doing going looks seems
ed_to ..... ...._ ound_ ight, ings_ here. here, ere's 's_a_ ening ering ected
ttle_ ople_ ause_ mber_ ful,_ less_ self_ ight! ...I_

_this_ _that_ @What_ _with_ @This_ _have_ _what_ _your_ _from_ _they_ _will_
_were_ _been_ _want_ _know_ _just_ _like_ _some_ _when_ _come_ _here_ _them_
_then_ _time_ _make_ _take_ _look_ _well_ _good_ _back_ _much_ _very_ _only_
_more_ _over_ _into_ _down_ _away_ _must_ _need_ _help_ _find_ _give_ _tell_
_does_ _said_ _each_ _many_ _even_ _long_ _life_ _left_ _last_ _home_ _keep_
_kind_ _feel_ _seem_ _sure_ _done_ _gone_ _came_ _went_ _best_ _nice_ _true_
_hear_ _talk_ _wait_ _work_ _stop_ _play_ _it's_ _I've_ _I'll_ _don't _can't
_there _their _would _could _about _think _thing _going _right _thank _where
_which _these _those _other _again _still _never _first _great _world _place
_maybe _sorry _money _house _night _found _heard _after _every _is_a_ _to_be
thing_ there_ ought_ other_ ation_ ction_ ,_and_ @Well, @Okay, @There @Thank
@Maybe @Hello @Sorry @Don't @Hmmm. @Oh,_I @Yeah, @Great @Right @That' @It's_
@Pleas @Wait, @Good_ @Hey,_ @Yes,_ where_ which_ these_ those_ their_ about_
would_ could_ think_ again_ still_ never_ right_ maybe_ sorry_ great_ going_
doing_ being_ ing_to ing_a_ ed_to_ e_the_ s_the_ d_the_ t_the_ ything ......
...I'm 'll_be n't_be thing, thing. there, there. ought. other. people before
really little please always thanks around myself things inside anyway enough
better pretty ening_ ering_ ected_ 's_the 's_not 'm_not

_there_ _their_ _would_ _could_ _about_ _think_ _thing_ _going_ _right_ _thank_
_where_ _which_ _these_ _those_ _other_ _again_ _still_ _never_ _first_ _great_
_world_ _place_ _maybe_ _sorry_ _money_ _house_ _night_ _found_ _heard_ _seems_
_looks_ _after_ _every_ _here._ _to_be_ _to_do_ _to_go_ _to_me_ _it_is_ _was_a_
_don't_ _can't_ _won't_ _isn't_ _people _should _before _really _little _please
_always _thanks _around _myself _things _inside _anyway _enough _better _pretty
ing_to_ ing_the _and_I_ _and_a_ @Please @Thanks @What_a @Oh,_my @Hello! @Sorry,
@I_know @Where_ @There' @Thank_ @Maybe_ @Right, @Great! @Don't_ thing._ ything_
ing_you n't_be_ ed_the_ ought._ here's_ there's that's_ what's_ people_ should_
before_ really_ little_ please_ always_ thanks_ around_ myself_ things_ inside_
anyway_ enough_ better_ pretty_ someone nothing another because already through
thought believe without anymore forever getting trouble tonight outside picture
'll_be_ 's_the_ 'm_not_ 're_not

_to_the_ _on_the_ _at_the_ _is_the_ _for_the _and_the _people_ _should_
_before_ _really_ _little_ _please_ _always_ _thanks_ _around_ _myself_
_things_ _inside_ _anyway_ _enough_ _better_ _pretty_ _nothing _someone
_because _another _want_to _have_to _I_don't _you_can _you're_ _you've_
_you'll_ _that's_ _what's_ _there's _it's_a_ _this_is _by_the_ _are_you
_for_you _do_you_ _can_you _did_you _if_you_ @Welcome @Please_ @Thanks_
@I_don't @What_a_ @There's ything._ ing_the_ n't_know there's_ ing_you_
someone_ nothing_ another_ because_ already_ through_ thought_ believe_
without_ anymore_ forever_ getting_ trouble_ tonight_ outside_ picture_
together anything everyone remember question 've_been 's_going thing_to

_because_ _someone_ _another_ _already_ _through_ _thought_ _believe_ _strange_
_without_ _anymore_ _nothing_ _looking_ _have_to_ _want_to_ _need_to_ _you_are_
_you_can_ _this_is_ _is_that_ _will_be_ _help_you _friends_ _forever_ _getting_
_trouble_ _question _finally_ _tonight_ _outside_ _picture_ _anything _everyone
_together _remember @I_think_ @I_don't_ @Welcome_ @Nothing_ n't_know_ ing_to_be
something anything_ everyone_ together_ remember_ question_ 've_been_ 's_going_
thing_to_ important different beautiful somewhere wonderful probably_ actually_
whatever_ thank_you

_something _from_the_ _remember_ _a_lot_of_ @Thank_you @Good_luck _anything_
_together_ _everyone_ _probably_ _actually_ _going_to_ _couldn't_ _wouldn't_
_shouldn't _whatever_ _thank_you _there_is_ something_ thank_you_ everything
important_ different_ beautiful_ somewhere_ wonderful_ ing_to_be_ 're_going_

_important_ _different_ _everything @Thank_you_ @Good_luck! _beautiful_
_somewhere_ _wonderful_ everything_ 'm_going_to n't_want_to

@Welcome_to_ _everything_ _for_a_while n't_want_to_ @I'm_sorry,_

_I_don't_know _don't_forget @I_don't_know n't_know_what

@Thank_you_for _a_little_bit_ _doesn't_seem_ _something_to_ @I_don't_think
n't_know_what_

_you_don't_have @Would_you_like
"""


class RuleBroken(Exception):
    pass


def code_of_row(row):
    index = row + 1
    return f"[{0x15 + index // 256:02X} {index % 256:02X}]"


def read_pool():
    pool = []
    seen = set()
    for token in POOL_TEXT.split():
        phrase = token.replace("_", " ")
        if phrase in seen:
            raise RuleBroken(f"candidate listed twice: {phrase!r}")
        seen.add(phrase)
        pool.append(phrase)
    return pool


# ---------------------------------------------------------------- rules


def greedy_parse(text, phrases):
    """Longest phrase of up to MAX_PHRASE characters at each position, else one
    character; no look-ahead, which is what the compressor does."""
    pieces = []
    pos = 0
    while pos < len(text):
        length = next((n for n in range(min(MAX_PHRASE, len(text) - pos), 2, -1)
                       if text[pos:pos + n] in phrases), 1)
        pieces.append(text[pos:pos + length])
        pos += length
    return pieces


def prefix_phrase_count(phrases):
    proper_prefixes = set()
    for p in phrases:
        for n in range(1, len(p)):
            proper_prefixes.add(p[:n])
    return sum(1 for p in phrases if p in proper_prefixes)


def check_rules(rows):
    """rows: list of (code, phrase) in table order. Raises RuleBroken."""
    def require(cond, rule):
        if not cond:
            raise RuleBroken(rule)

    require(len(rows) == TABLE_SIZE, f"table has {len(rows)} rows, not {TABLE_SIZE}")
    for row, (code, _) in enumerate(rows):
        require(code == code_of_row(row), f"row {row} carries code {code}, not {code_of_row(row)}")
    phrases = [p for _, p in rows]
    dupes = sorted(p for p, n in Counter(phrases).items() if n > 1)
    require(not dupes, f"phrases not all different: {dupes[:5]!r}")
    lengths = Counter(len(p) for p in phrases)
    require(dict(lengths) == LENGTH_COUNTS,
            f"length histogram {dict(sorted(lengths.items()))} differs from {LENGTH_COUNTS}")
    used = set("".join(phrases))
    require(used <= ALPHABET, f"characters outside the alphabet: {sorted(used - ALPHABET)!r}")
    require(used == ALPHABET, f"alphabet characters never used: {sorted(ALPHABET - used)!r}")
    prefixes = prefix_phrase_count(phrases)
    require(prefixes == PREFIX_COUNT, f"{prefixes} phrases prefix another, not {PREFIX_COUNT}")
    begin = sum(p.startswith(" ") for p in phrases)
    require(begin == BEGIN_BLANK_COUNT,
            f"{begin} phrases begin with a blank, not {BEGIN_BLANK_COUNT}")
    end = sum(p.endswith(" ") for p in phrases)
    require(end == END_BLANK_COUNT, f"{end} phrases end with a blank, not {END_BLANK_COUNT}")
    blank_rows = {code for code, p in rows if p.strip(" ") == ""}
    require(blank_rows == BLANK_ROWS,
            f"all-blank rows are {sorted(blank_rows)}, not {sorted(BLANK_ROWS)}")
    at_start = sum(p.startswith("@") for p in phrases)
    require(at_start == AT_COUNT, f"{at_start} phrases begin with '@', not {AT_COUNT}")
    inner_at = [p for p in phrases if "@" in p[1:]]
    require(not inner_at, f"'@' inside a phrase: {inner_at[:5]!r}")
    by_code = dict(rows)
    for code, phrase in FIXED_ROWS.items():
        require(by_code[code] == phrase, f"row {code} is {by_code[code]!r}, not {phrase!r}")
    phrase_set = set(phrases)
    for phrase in ABSENT:
        require(phrase not in phrase_set, f"{phrase!r} must not be a phrase")
    for text, expected in GREEDY_CASES:
        got = greedy_parse(text, phrase_set)
        require(got == expected, f"greedy parse of {text!r} gives {got!r}, not {expected!r}")


# ---------------------------------------------------------------- fitting


class Selection:
    """A chosen set of phrases with the counts the rules care about, kept up to
    date on every change so that a swap can be tried and undone cheaply."""

    def __init__(self, phrases):
        self.chosen = set()
        self.extended_by = Counter()  # proper prefix -> chosen phrases extending it
        self.chars = Counter()
        self.prefixes = self.begin = self.end = self.at = 0
        for p in phrases:
            self.add(p)

    def _tally(self, p, sign):
        self.begin += sign * p.startswith(" ")
        self.end += sign * p.endswith(" ")
        self.at += sign * p.startswith("@")
        self.chars.update({c: sign for c in set(p)})

    def add(self, p):
        self.chosen.add(p)
        self.prefixes += self.extended_by[p] > 0
        for n in range(1, len(p)):
            q = p[:n]
            self.extended_by[q] += 1
            self.prefixes += self.extended_by[q] == 1 and q in self.chosen
        self._tally(p, 1)

    def remove(self, p):
        self.chosen.remove(p)
        self.prefixes -= self.extended_by[p] > 0
        for n in range(1, len(p)):
            q = p[:n]
            self.extended_by[q] -= 1
            self.prefixes -= self.extended_by[q] == 0 and q in self.chosen
        self._tally(p, -1)

    def error(self):
        missing = sum(1 for c in ALPHABET if self.chars[c] <= 0)
        return (abs(self.prefixes - PREFIX_COUNT) + abs(self.begin - BEGIN_BLANK_COUNT)
                + abs(self.end - END_BLANK_COUNT) + abs(self.at - AT_COUNT) + missing)

    def removal_effect(self, p):
        """Rough change of the prefix count when p leaves."""
        delta = -(self.extended_by[p] > 0)
        for n in range(1, len(p)):
            q = p[:n]
            delta -= q in self.chosen and self.extended_by[q] == 1
        return delta

    def addition_effect(self, p):
        """Rough change of the prefix count when p joins."""
        delta = self.extended_by[p] > 0
        for n in range(1, len(p)):
            q = p[:n]
            delta += q in self.chosen and self.extended_by[q] == 0
        return delta


def candidate_values(by_length):
    """A candidate's value falls steeply with its place in its length's list,
    as word frequencies do, so that fitting trades away the tail of a list
    before its head."""
    return {p: 1 / (1 + 20 * i / len(offered))
            for offered in by_length.values() for i, p in enumerate(offered)}


def first_choice(mandatory, by_length, free, rank, value):
    """A starting selection near the targets: each candidate's value is charged
    a price per feature (blank at the start, blank at the end, "@", being a
    prefix of a phrase chosen so far) and each length keeps its best-scoring
    candidates. The prices are nudged towards the targets for a fixed number
    of rounds; the round closest to the targets wins."""
    targets = (BEGIN_BLANK_COUNT, END_BLANK_COUNT, AT_COUNT, PREFIX_COUNT)
    prices = [0.0, 0.0, 0.0, 0.0]

    def score(p):
        features = (p.startswith(" "), p.endswith(" "), p.startswith("@"),
                    sel.extended_by[p] > 0)
        return (-(value[p] - sum(pr * f for pr, f in zip(prices, features))), rank[p])

    chosen = [p for length, offered in sorted(by_length.items()) for p in offered[:free[length]]]
    best = None
    for round_ in range(400):
        sel = Selection(mandatory + chosen)
        counts = (sel.begin, sel.end, sel.at, sel.prefixes)
        err = sum(abs(c - t) for c, t in zip(counts, targets))
        if best is None or err < best[0]:
            best = (err, chosen)
        step = 0.05 * 0.99 ** round_
        prices = [pr + step * max(-1.0, min(1.0, (c - t) / 20))
                  for pr, c, t in zip(prices, counts, targets)]
        chosen = [p for length, offered in sorted(by_length.items())
                  for p in sorted(offered, key=score)[:free[length]]]
    return Selection(mandatory + best[1])


def fit(sel, by_length, rank, value):
    """Swaps one chosen phrase for an unchosen one of the same length whenever
    that brings the counts closer to their targets, trying first the swaps that
    give up the least value for each unit of progress. Ties go by rank, so the
    outcome does not depend on set ordering."""
    while (err := sel.error()) > 0:
        moves = []
        for length, offered in sorted(by_length.items()):
            inside = [p for p in offered if p in sel.chosen]
            outside = [(p, sel.addition_effect(p), p.startswith(" "), p.endswith(" "),
                        p.startswith("@")) for p in offered if p not in sel.chosen]
            for x in inside:
                x_prefix = sel.prefixes + sel.removal_effect(x)
                x_begin = sel.begin - x.startswith(" ")
                x_end = sel.end - x.endswith(" ")
                x_at = sel.at - x.startswith("@")
                for y, y_prefix, y_begin, y_end, y_at in outside:
                    estimate = (abs(x_prefix + y_prefix - PREFIX_COUNT)
                                + abs(x_begin + y_begin - BEGIN_BLANK_COUNT)
                                + abs(x_end + y_end - END_BLANK_COUNT)
                                + abs(x_at + y_at - AT_COUNT))
                    if estimate < err:
                        cost = (value[x] - value[y]) / (err - estimate)
                        moves.append((cost, length, rank[x], rank[y], x, y))
        moves.sort(key=lambda m: m[:4])
        progressed = False
        for *_, x, y in moves:
            if x not in sel.chosen or y in sel.chosen:
                continue
            sel.remove(x)
            sel.add(y)
            if (now := sel.error()) < err:
                err = now
                progressed = True
                if err == 0:
                    break
            else:
                sel.remove(y)
                sel.add(x)
        if not progressed:
            raise RuleBroken(f"fitting stuck with error {err}: prefixes {sel.prefixes}, "
                             f"begin-blank {sel.begin}, end-blank {sel.end}, '@' {sel.at}, "
                             f"unused {sorted(c for c in ALPHABET if sel.chars[c] <= 0)}")


def compose():
    pool = read_pool()
    fixed = set(FIXED_ROWS.values())
    mandatory = fixed | set(REQUIRED)
    for p in pool:
        if p in fixed:
            raise RuleBroken(f"candidate {p!r} is already a fixed row")
        if not 3 <= len(p) <= MAX_PHRASE:
            raise RuleBroken(f"candidate {p!r} has length {len(p)}")
        if not set(p) <= ALPHABET or "@" in p[1:]:
            raise RuleBroken(f"candidate {p!r} uses a character outside the alphabet")
        if p in ABSENT or p.strip(" ") == "":
            raise RuleBroken(f"candidate {p!r} is not allowed")
    rank = {p: i for i, p in enumerate(REQUIRED + pool, start=-len(REQUIRED))}
    candidates = [p for p in pool if p not in mandatory]

    by_length = {}
    for p in candidates:
        by_length.setdefault(len(p), []).append(p)
    mandatory_lengths = Counter(len(p) for p in mandatory)
    free = {}
    for length, need in LENGTH_COUNTS.items():
        free[length] = need - mandatory_lengths[length]
        offered = by_length.get(length, [])
        if free[length] < 0 or len(offered) < free[length]:
            raise RuleBroken(
                f"length {length}: {len(offered)} candidates for {free[length]} free rows")
    value = candidate_values(by_length)
    sel = first_choice(sorted(mandatory), by_length, free, rank, value)
    fit(sel, by_length, rank, value)

    # Free rows take the remaining phrases with the lengths spread evenly through
    # the table and, within a length, the more useful candidates first.
    group = {}
    for p in sorted(sel.chosen - fixed, key=rank.__getitem__):
        group.setdefault(len(p), []).append(p)
    order = sorted(((k + 0.5) / len(members), length, p)
                   for length, members in group.items() for k, p in enumerate(members))
    free_iter = iter(p for _, _, p in order)
    rows = []
    for row in range(TABLE_SIZE):
        code = code_of_row(row)
        rows.append((code, FIXED_ROWS[code] if code in FIXED_ROWS else next(free_iter)))
    return rows


# ---------------------------------------------------------------- output


def render(rows):
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        f"// Generated by {SCRIPT_NAME}:",
        "// change that script and run it again rather than editing this file.",
        "",
        '#include "compressor/dictionary/built_in_dictionary.h"',
        "",
        "namespace compressor {",
        "",
        "const std::array<BuiltInPhrase, kBuiltInPhraseCount> BuiltInDictionary = {{",
    ]
    for code, phrase in rows:
        lines.append(f'    {{"{code}", "{phrase}"}},')
    lines += ["}};", "", "}  // namespace compressor", ""]
    return "\n".join(lines)


ROW_LINE = re.compile(r'^    \{"(\[[0-9A-F]{2} [0-9A-F]{2}\])", "([^"\\]*)"\},$')


def parse(text):
    return [(m.group(1), m.group(2)) for m in map(ROW_LINE.match, text.splitlines()) if m]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="verify the existing table and that it is up to date; write nothing")
    parser.add_argument("--output", type=Path, default=OUTPUT)
    args = parser.parse_args()
    try:
        if args.check:
            existing = args.output.read_text()
            check_rules(parse(existing))
            if existing != render(compose()):
                raise RuleBroken(f"{args.output} is out of date: run {SCRIPT_NAME}")
            print(f"{args.output}: all rules hold")
        else:
            rows = compose()
            check_rules(rows)
            args.output.write_text(render(rows))
            print(f"wrote {args.output}")
    except RuleBroken as broken:
        print(f"rule broken: {broken}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
