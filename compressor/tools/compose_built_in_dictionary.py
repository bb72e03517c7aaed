#!/usr/bin/env python3
"""Composes the compressor's built-in phrase dictionary and writes it as C++.

The real game's dictionary is not shipped with the project, so this table is
composed from common English dialogue pieces and then fitted to the exact shape
the compressor relies on (length histogram, prefix structure, blanks, "@"
sentence starts, and a few rows whose codes other tools and tests name).

Usage:
  compose_built_in_dictionary.py            write compressor/built_in_dictionary.cpp
  compose_built_in_dictionary.py --check    verify the existing .cpp, write nothing

Exits non-zero, naming the broken rule, when a rule does not hold.
"""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "compressor" / "built_in_dictionary.cpp"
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

GREEDY_TEXT = " something  in the  of the " + "0123456789" * 2 + "012"
# text -> what a greedy longest-match parse must produce, each item either a
# code or a single character.
GREEDY_CASES = [
    ("er in the ", ["[15 E0]", "[17 68]", "[15 68]"]),
    (GREEDY_TEXT, [("phrase", " something "), ("phrase", " in the "),
                   ("phrase", " of the ")] + list("0123456789" * 2 + "012")),
    ("   ...Brick Road", ["[15 1A]"]),
    (" you", ["[15 23]"]),
    (" you ", ["[15 22]"]),
]

# Candidates, most useful first within each length; "_" stands for a blank so
# that the lists stay readable. Each length offers more than it needs; the
# fitting step picks among them.
POOL_TEXT = r"""
ing _th he_ _an nd_ ed_ _to to_ ng_ _of on_ es_ ou_ re_ at_ _yo you _wa _be
is_ _wh hat ere _ha _he it_ _it _a_ _I_ 's_ n't 'll _my _me _so _do _go _no
_we an_ st_ nt_ ly_ ll_ and her ent tha for ter ver all ith oul igh ome ave
ake _co _ca _ma _mo _pr _pl _st _sh _sa _se _fo _fr _fi _li _lo _la _le _ne
e,_ s,_ e._ t._ s._ y._ e!_ t,_ d,_ u!_ u._ u,_ ts_ rs_ ay_ ve_ me_ se_ ne_
le_ ke_ ce_ te_ de_ we_ be_ ye_ ry_ ty_ ey_ en_ as_ us_ or_ ar_ ow_ ad_ id_
ld_ rd_ ck_ gh_ ks_ ds_ al_ so_ do_ go_ no_ 'm_ 'd_ 't_ 're 've I'm _ti _tr
_gr _gi _de _bu _br _ba _bo _ev _ex _al _as _at _on _or _up _ju _ki _kn _ro
_ri _pa _pe _po _sp _su _te _un _wi _wo _ye ame ine ore our out ous ust ind
ink ank ant ell ill own ook ood eve ear eat ead ure are ers est ess ist ort
art ack ick ght ugh ong ive ove ike ide ade ble ple tle ity ery any lly nce
nge ect ard eed een ass qui que ext jus ize ss_ ns_ th_ ch_ sh_ ut_ ot_ et_
ew_ ps_ gs_ ms_ ir_ ur_ el_ il_ ge_ un_ ys_ ws_ ls_ _ag _ac _ap _ar _aw _fa
_fl _fe _hi _ho _hu _im _jo _ok _ow _qu _cl _cr _dr _da _di _mi _mu _na _ni
_op _ra _sc _sl _sm _sw _ta _tu _tw _vi _wr _ga _ge _ke ain ati int per pro
ste con com oth thi wha som ich uch ach ash ush ish oke eal ial ual ull oll
oss iss ett ott att oot eep ool oom oor !!! ..! h,_ o,_ h!_ k,_ @I_ @Oh @Hm
@Ah @He @It @We @So @No @My

_the _and _to_ _of_ _is_ _it_ _be_ _do_ _go_ _no_ _so_ _me_ _my_ _we_ _he_
_on_ _at_ _or_ _up_ _as_ _if_ _an_ _by_ _us_ _I'm _I'l _in_ ing_ ion_ ent_
and_ ere_ hat_ her_ ter_ ver_ ome_ ave_ ake_ ore_ our_ out_ ust_ ind_ ink_
ell_ ill_ all_ own_ ook_ ood_ eat_ ear_ ure_ are_ ers_ est_ ess_ ght_ ong_
ive_ ike_ ide_ ade_ ble_ ity_ ery_ any_ lly_ nce_ ard_ eed_ een_ ant_ ted_
ned_ red_ led_ ded_ one_ n't_ 'll_ 're_ 've_ _tha _thi _wha _wan _kno _som
_com _tim _mak _tak _loo _goo _hav _wit _are _was _not _but _all _can _her
_his _one _out _get _see _now _how _who _for _fro _she _wer _wil _jus _lik
_whe _won _don _did _had _has _any _new _too _way _day _our _him _let _got
_why _yes _say _try _put _eve _onl _abo _bac _rea _ver _muc _mor _ove _int
_dow _awa _mus _nee _hel _fin _giv _tel _doe _sai _lon _lif _lef _las _kee
_kin _fee _sur _gon _cam _wen _bes _nic _tru _hea _tal _wai _wor _sto _pla
_bec _rig _thr _fri _peo _sho _bef _lit _ple _alw _tho _pro _min _sta _ope
_cou _wou that this with have here what want know just like some come time
make take look well good back much very only more over into down away must
need help find give tell does said even long life left last home keep kind
feel seem sure done gone came went best nice true hear talk wait work stop
play ould ight ough tion ment ness ever able ally ning ting king ring ding
ying ling ther thin ause body you' me,_ me._ it._ ed._ ou,_ ou._ ou!_ e...
,_I_ ._I_ ...! @The @Thi @Wha @Wel @Yes @Hey @It' @I'm @Oh, @Oh! @Huh @My_
@No, @So_ @He_ @We_ @If_ @Do_ @Go_ @(I_ @OK, @Ah, @All @But @For @Hmm @Now
@Why @How @Who @Wow @Wai @Hel @Goo @Gre @Ple @May @Kee

_the_ _and_ _for_ _are_ _was_ _not_ _but_ _all_ _can_ _her_ _his_ _one_ _out_
_get_ _see_ _now_ _how_ _who_ _way_ _may_ _day_ _new_ _old_ _too_ _any_ _our_
_him_ _let_ _got_ _use_ _own_ _why_ _did_ _yes_ _say_ _man_ _try_ _put_ _off_
_big_ _bad_ _eat_ _yet_ _you' _that _this _with _have _what _your _from _they
_will _were _been _want _know _just _like _some _when _come _here _them _then
_time _make _take _look _well _good _back _very _only _more _over _into _down
_must _need _help _find _give _tell _does _said _even _long _life _last _keep
_kind _feel _sure _talk _wait _work _stop _thin _ther _thou _abou _woul _coul
_shou _thro _mone _worl _plac _neve _agai _sorr _mayb thing there which ation
ction ought ight_ other ever_ ment_ ness_ tion_ ally_ ning_ ting_ king_ ring_
ding_ ying_ ling_ sing_ ving_ ming_ ping_ ould_ ing,_ ing._ ing!_ here_ ther_
you'r you'l don't can't won't isn't I'll_ I've_ @The_ @This @That @What @Well
@Yes, @Hey, @It's @I'm_ @I'll @Okay @Wow! @Now_ @Good @Sorr @Oh,_ @Hmm. @No,_
@Yes! @Mr._ @Why_ @How_ @Who_ @Ah,_ @(Hmm

_this_ _that_ _with_ _have_ _what_ _your_ _from_ _they_ _will_ _were_ _been_
_want_ _know_ _just_ _like_ _some_ _when_ _come_ _here_ _them_ _then_ _time_
_make_ _take_ _look_ _well_ _good_ _back_ _much_ _very_ _only_ _more_ _over_
_into_ _down_ _away_ _must_ _need_ _help_ _find_ _give_ _tell_ _does_ _said_
_each_ _many_ _even_ _long_ _life_ _left_ _last_ _home_ _keep_ _kind_ _feel_
_seem_ _sure_ _done_ _gone_ _came_ _went_ _best_ _nice_ _true_ _hear_ _talk_
_wait_ _work_ _stop_ _play_ _it's_ _I've_ _I'll_ _don't _can't _there _their
_would _could _about _think _thing _going _right _thank _where _which _these
_those _other _again _still _never _first _great _world _place _maybe _sorry
_money _house _night _found _heard _after _every _is_a_ _to_be thing_ there_
ought_ other_ ation_ ction_ ,_and_ @Well, @Okay, @There @Thank @Maybe @Hello
@Sorry @Don't @Hmmm. @Oh,_I @Yeah, @Great @Right @What_ @That' @This_ @It's_
@Pleas @Wait, @Good_ @Hey,_ @Yes,_

_there_ _their_ _would_ _could_ _about_ _think_ _thing_ _going_ _right_
_thank_ _where_ _which_ _these_ _those_ _other_ _again_ _still_ _never_
_first_ _great_ _world_ _place_ _maybe_ _sorry_ _money_ _house_ _night_
_found_ _heard_ _seems_ _looks_ _after_ _every_ _here._ _to_be_ _to_do_
_to_go_ _to_me_ _it_is_ _was_a_ _don't_ _can't_ _won't_ _isn't_ _people
_should _before _really _little _please _always _thanks _around _myself
_things _inside _anyway _enough _better _pretty ing_to_ ing_the _and_I_
_and_a_ @Please @Thanks @What_a @Oh,_my @Hello! @Sorry, @I_know @Where_
@There' @Thank_ @Maybe_ @Right, @Great! @Don't_

_to_the_ _on_the_ _at_the_ _is_the_ _for_the _and_the _people_ _should_
_before_ _really_ _little_ _please_ _always_ _thanks_ _around_ _myself_
_things_ _inside_ _anyway_ _enough_ _better_ _pretty_ _nothing _someone
_because _another _want_to _have_to _I_don't _you_can _you're_ _you've_
_you'll_ _that's_ _what's_ _there's _it's_a_ _this_is _by_the_ _are_you
_for_you _do_you_ _can_you _did_you _if_you_ @Welcome @Please_ @Thanks_
@Thank_y @I_don't @What_a_ @There's ything_ thing._

_because_ _someone_ _another_ _already_ _through_ _thought_ _believe_
_strange_ _without_ _anymore_ _nothing_ _looking_ _have_to_ _want_to_
_need_to_ _you_are_ _you_can_ _this_is_ _is_that_ _will_be_ _help_you
_friends_ _forever_ _getting_ _special_ _trouble_ _question _finally_
_tonight_ _outside_ _picture_ _anything _everyone _together _remember
_from_the_ @I_think_ @I_don't_ @Welcome_ @Nothing_

_something _remember_ _a_lot_of_ @Thank_you @Good_luck _anything_ _together_
_everyone_ _probably_ _actually_ _going_to_ _couldn't_ _wouldn't_ _shouldn't
_whatever_ _thank_you _there_is_

_important_ _different_ _everything @Thank_you_ @Good_luck! _beautiful_
_somewhere_ _wonderful_

@Welcome_to_ _everything_ _for_a_while

_I_don't_know _don't_forget

@Thank_you_for _a_little_bit_ _doesn't_seem_ _something_to_

_you_don't_have @Would_you_like
"""


class RuleBroken(Exception):
    pass


def code_of_row(row):
    index = row + 1
    return f"[{0x15 + index // 256:02X} {index % 256:02X}]"


ROW_OF_CODE = {code_of_row(row): row for row in range(TABLE_SIZE)}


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


def greedy_parse(text, code_of_phrase):
    """Longest phrase of up to MAX_PHRASE characters at each position, else one
    character; no look-ahead, which is what the compressor does."""
    out = []
    pos = 0
    while pos < len(text):
        for length in range(min(MAX_PHRASE, len(text) - pos), 2, -1):
            piece = text[pos:pos + length]
            if piece in code_of_phrase:
                out.append(code_of_phrase[piece])
                pos += length
                break
        else:
            out.append(text[pos])
            pos += 1
    return out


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
    require(begin == BEGIN_BLANK_COUNT, f"{begin} phrases begin with a blank, not {BEGIN_BLANK_COUNT}")
    end = sum(p.endswith(" ") for p in phrases)
    require(end == END_BLANK_COUNT, f"{end} phrases end with a blank, not {END_BLANK_COUNT}")
    blank_rows = {code for code, p in rows if p.strip(" ") == ""}
    require(blank_rows == BLANK_ROWS, f"all-blank rows are {sorted(blank_rows)}, not {sorted(BLANK_ROWS)}")
    at_start = sum(p.startswith("@") for p in phrases)
    require(at_start == AT_COUNT, f"{at_start} phrases begin with '@', not {AT_COUNT}")
    inner_at = [p for p in phrases if "@" in p[1:]]
    require(not inner_at, f"'@' inside a phrase: {inner_at[:5]!r}")
    by_code = dict(rows)
    for code, phrase in FIXED_ROWS.items():
        require(by_code[code] == phrase, f"row {code} is {by_code[code]!r}, not {phrase!r}")
    code_of_phrase = {p: c for c, p in rows}
    for phrase in ABSENT:
        require(phrase not in code_of_phrase, f"{phrase!r} must not be a phrase")
    for text, expected in GREEDY_CASES:
        wanted = []
        for item in expected:
            if isinstance(item, tuple):
                require(item[1] in code_of_phrase, f"{item[1]!r} must be a phrase")
                wanted.append(code_of_phrase[item[1]])
            else:
                wanted.append(item)
        got = greedy_parse(text, code_of_phrase)
        require(got == wanted, f"greedy parse of {text!r} gives {''.join(got)}, not {''.join(wanted)}")


# ---------------------------------------------------------------- fitting


class Selection:
    """A chosen set of phrases with the counts the rules care about, kept up to
    date so that swaps can be tried cheaply."""

    def __init__(self, phrases):
        self.chosen = set()
        self.extended_by = Counter()  # proper prefix -> chosen phrases extending it
        self.begin = self.end = self.at = 0
        for p in phrases:
            self.add(p)

    def add(self, p):
        self.chosen.add(p)
        for n in range(1, len(p)):
            self.extended_by[p[:n]] += 1
        self.begin += p.startswith(" ")
        self.end += p.endswith(" ")
        self.at += p.startswith("@")

    def remove(self, p):
        self.chosen.remove(p)
        for n in range(1, len(p)):
            self.extended_by[p[:n]] -= 1
        self.begin -= p.startswith(" ")
        self.end -= p.endswith(" ")
        self.at -= p.startswith("@")

    def is_prefix(self, p):
        return self.extended_by[p] > 0

    def prefix_count(self):
        return sum(1 for p in self.chosen if self.is_prefix(p))

    def covers_alphabet(self):
        return set("".join(self.chosen)) == ALPHABET

    def error(self):
        return (abs(self.prefix_count() - PREFIX_COUNT) + abs(self.begin - BEGIN_BLANK_COUNT)
                + abs(self.end - END_BLANK_COUNT) + abs(self.at - AT_COUNT))

    def removal_gain(self, p):
        """Change of the prefix count when p leaves (ignoring the newcomer)."""
        delta = -1 if self.is_prefix(p) else 0
        for n in range(1, len(p)):
            q = p[:n]
            if q in self.chosen and self.extended_by[q] == 1:
                delta -= 1
        return delta

    def addition_gain(self, p):
        delta = 1 if self.is_prefix(p) else 0
        for n in range(1, len(p)):
            q = p[:n]
            if q in self.chosen and self.extended_by[q] == 0:
                delta += 1
        return delta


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
    start = sorted(mandatory)
    for length, need in LENGTH_COUNTS.items():
        free = need - mandatory_lengths[length]
        offered = by_length.get(length, [])
        if free < 0 or len(offered) < free:
            raise RuleBroken(f"length {length}: {len(offered)} candidates for {free} free rows")
        start.extend(offered[:free])
    sel = Selection(start)

    # Swap one chosen phrase for an unchosen one of the same length while that
    # brings the counts closer to their targets, preferring swaps that cost
    # the least candidate priority. Fully deterministic: ties go by priority.
    while (err := sel.error()) > 0:
        prefix_now = sel.prefix_count()
        moves = []
        for length, offered in sorted(by_length.items()):
            inside = [p for p in offered if p in sel.chosen]
            outside = [p for p in offered if p not in sel.chosen]
            out_gain = {p: sel.removal_gain(p) for p in inside}
            in_gain = {p: sel.addition_gain(p) for p in outside}
            for x in inside:
                for y in outside:
                    estimate = (
                        abs(prefix_now + out_gain[x] + in_gain[y] - PREFIX_COUNT)
                        + abs(sel.begin - x.startswith(" ") + y.startswith(" ") - BEGIN_BLANK_COUNT)
                        + abs(sel.end - x.endswith(" ") + y.endswith(" ") - END_BLANK_COUNT)
                        + abs(sel.at - x.startswith("@") + y.startswith("@") - AT_COUNT))
                    if estimate < err:
                        moves.append((estimate, rank[y] - rank[x], rank[x], rank[y], x, y))
        moves.sort(key=lambda m: m[:4])
        for _, _, _, _, x, y in moves:
            sel.remove(x)
            sel.add(y)
            if sel.error() < err and sel.covers_alphabet():
                break
            sel.remove(y)
            sel.add(x)
        else:
            raise RuleBroken(f"fitting stuck with error {err}: prefixes {prefix_now}, "
                             f"begin-blank {sel.begin}, end-blank {sel.end}, '@' {sel.at}")

    # Free rows take the remaining phrases with the lengths spread evenly through
    # the table and, within a length, the more useful candidates first.
    chosen_free = [p for p in sel.chosen if p not in fixed]
    group = {}
    for p in sorted(chosen_free, key=rank.__getitem__):
        group.setdefault(len(p), []).append(p)
    order = []
    for length, members in group.items():
        for k, p in enumerate(members):
            order.append(((k + 0.5) / len(members), length, p))
    order.sort()
    free_iter = iter(p for _, _, p in order)
    rows = []
    for row in range(TABLE_SIZE):
        code = code_of_row(row)
        rows.append((code, FIXED_ROWS[code] if code in FIXED_ROWS else next(free_iter)))
    return rows


# ---------------------------------------------------------------- output


def render(rows):
    lines = [
        f"// Generated by {SCRIPT_NAME}; edit that script and run it again",
        "// instead of editing this file.",
        "",
        '#include "compressor/built_in_dictionary.h"',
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
