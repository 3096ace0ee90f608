#!/usr/bin/env python3
"""Generates the filler record members from their descriptions.

Each description (game/filler/group<N>/desc/<Member>.desc, and the test fixtures under
tests/game/filler/fixture/desc/) gives one member: its base, its fields in declaration order,
its properties and its mixing operations statement by statement. This script turns each into
one class (<Member>.h and <Member>.cpp beside the desc/ folder, the class and its operations
alone) and into its registry entry (tests/game/filler/registry/group<N>/<Member>.cpp, or
registry/fixture/ for a fixture: field access tables, a factory, the statement counts), and
writes the registry's member list (tests/game/filler/registry/Members.cpp). The registry is
linked into the tests only; the game links the classes alone. Standard library only,
deterministic.

    python3 tools/gen_filler.py            # write what changed
    python3 tools/gen_filler.py --check    # compare with the files on disk, write nothing

Description format (one item a line, '#' starts a comment):

    member LKitten component            # or: object
    rule fieldOperands                  # a statement rule that the member keeps (below)
    field m_aflame float private        # int, float, double, string or bool; private,
                                        # protected or public; declaration order
    own Typographical                   # private int storage of an automatic property
    prop Typographical                  # automatic property over its own storage
    prop overhung m_aflame              # property over an explicit field
    op excite_workmanship               # a mixing operation, its statements, then 'end'
      m_wacky = mSemireligious - m_presidiary
      Dewy = synchronal / mindless      # int: wraps; a quotient truncates, x / 0 is 0
      a, b = c                          # one value into two fields
      x += y                            # compound update (+= -= *= /=)
      let E = electronegative           # a local value
      if A && B: X = !X                 # flag forms: && || ! true false
      s = join(a, b)                    # text: join(a, b), format(f, a), append(a, 22)
      drop format(f, a)                 # a join, format or append stored nowhere
      m = (m ^ 30) & 31                 # bit mixing with constants; x << 1 doubles an int
      loop N A B                        # running-sum loop: bound N, counter A, sum B;
                                        # 'loop N X X' is the doubling loop
    end

Rules, checked with the description's file and line:

    fieldOperands   int, float and double arithmetic combines fields only; a literal stands
                    only in a constant, a double affine update (x * 7..26 + 11..42), a float
                    scaling (x * 7..46) or a bit mixing
    appendPairs     every number append is one of two consecutive appends that read one field

A component member derives from hv::Component, which has no per-frame or contact hooks, so every
operation keeps its declared name (an 'update' is an ordinary operation that the engine never
calls). An operation whose name is a C++ keyword, or that would override a virtual function of
the component base, gets the suffix _op in C++; one named like another base function (transform,
destroy) hides it, which the engine, calling through the base, never sees. A field name that
collides with anything of the base, an operation or an accessor gets the suffix _field.
Properties are get_X() and set_X(v). The registry keeps the declared names.
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GAME_FILLER = os.path.join(ROOT, "game", "filler")
FIXTURES = os.path.join(ROOT, "tests", "game", "filler", "fixture")
REGISTRY = os.path.join(ROOT, "tests", "game", "filler", "registry")
MEMBERS_CPP = os.path.join(REGISTRY, "Members.cpp")
RULES = ("fieldOperands", "appendPairs")

KINDS = ("int", "float", "double", "string", "bool")
ACCESS = ("private", "protected", "public")
CPP_TYPE = {"int": "std::int32_t", "float": "float", "double": "double", "string": "Text", "bool": "bool"}
CPP_INIT = {"int": " = 0", "float": " = 0.0f", "double": " = 0.0", "string": "", "bool": " = false"}
KIND_ENUM = {"int": "Int", "float": "Float", "double": "Double", "string": "String", "bool": "Bool"}
VALUE_SLOT = {"int": "i", "float": "f", "double": "d", "string": "s", "bool": "b"}

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq final override import module
assert errno unix linux major minor stdin stdout stderr offsetof setjmp NULL EOF
Text rt filler std hv
""".split())

# Every member name of hv::Component and hv::Object: a field never takes one of these.
COMPONENT_BASE_NAMES = set("""
gameObject transform name setName typeName enabled hasEnabledSwitch setEnabled isActiveAndEnabled
fields getComponent getComponentInChildren getComponentInParent getComponents
getComponentsInChildren compareTag hasAwoken onAttached onAwake onLive onUnlive onObjectDeactivated
onRemoved gameObject_ enabled_ live_ awoken_ destroying_ instanceID life destroy destroyImmediate
dontDestroyOnLoad name_ life_ id_ Component Object
""".split())

# The virtual functions of hv::Component and hv::Object (and the class names): an operation of a
# component member with one of these names would override it.
COMPONENT_VIRTUALS = set("""
name setName hasEnabledSwitch fields onAttached onAwake onLive onUnlive onObjectDeactivated onRemoved
Component Object
""".split())


class DescError(Exception):
    pass


# --------------------------------------------------------------------------
# Description parsing
# --------------------------------------------------------------------------

class Field:
    def __init__(self, name, kind, access, own, line):
        self.name, self.kind, self.access, self.own, self.line = name, kind, access, own, line
        self.cpp = name


class Prop:
    def __init__(self, name, field, line):
        self.name, self.field, self.line = name, field, line


class Stmt:
    """kind: assign, if, let, loop, drop."""

    def __init__(self, kind, line, **kw):
        self.kind, self.line = kind, line
        self.__dict__.update(kw)


class Op:
    def __init__(self, name, line):
        self.name, self.line, self.stmts = name, line, []
        self.cpp = name


class Member:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.base = None
        self.fields = []
        self.props = []
        self.ops = []
        self.by_name = {}
        self.rules = set()


TOKEN_RE = re.compile(r"\s*(?:(\d+(?:\.\d+)?)|([A-Za-z_][A-Za-z0-9_]*)|(<<|&&|\|\||[-+*/^&!(),]))")


def tokenize(text, where):
    pos, out = 0, []
    while pos < len(text):
        if text[pos:].strip() == "":
            break
        m = TOKEN_RE.match(text, pos)
        if not m:
            raise DescError("%s: cannot read %r" % (where, text[pos:]))
        num, name, op = m.groups()
        out.append(("num", num) if num else ("name", name) if name else ("op", op))
        pos = m.end()
    return out


class ExprParser:
    # Binary operators by precedence, lowest first (as in C).
    LEVELS = [("||",), ("&&",), ("^",), ("&",), ("<<",), ("+", "-"), ("*", "/")]

    def __init__(self, tokens, where):
        self.t, self.i, self.where = tokens, 0, where

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else (None, None)

    def take(self, kind=None, value=None):
        tok = self.peek()
        if tok[0] is None or (kind and tok[0] != kind) or (value and tok[1] != value):
            raise DescError("%s: expected %s" % (self.where, value or kind or "more"))
        self.i += 1
        return tok

    def parse(self):
        e = self.level(0)
        if self.i != len(self.t):
            raise DescError("%s: unexpected %r" % (self.where, self.t[self.i][1]))
        return e

    def level(self, n):
        if n == len(self.LEVELS):
            return self.unary()
        left = self.level(n + 1)
        while self.peek()[0] == "op" and self.peek()[1] in self.LEVELS[n]:
            op = self.take()[1]
            left = ("bin", op, left, self.level(n + 1))
        return left

    def unary(self):
        kind, val = self.peek()
        if kind == "op" and val == "!":
            self.take()
            return ("not", self.unary())
        if kind == "op" and val == "-":
            self.take()
            num = self.take("num")[1]
            return ("num", "-" + num)
        if kind == "op" and val == "(":
            self.take()
            e = self.level(0)
            self.take("op", ")")
            return e
        if kind == "num":
            self.take()
            return ("num", val)
        if kind == "name":
            self.take()
            if val in ("true", "false"):
                return ("bool", val)
            if self.peek() == ("op", "("):
                self.take()
                args = [self.level(0)]
                while self.peek() == ("op", ","):
                    self.take()
                    args.append(self.level(0))
                self.take("op", ")")
                return ("call", val, args)
            return ("name", val)
        raise DescError("%s: expected a value" % self.where)


def parse_expr(text, where):
    return ExprParser(tokenize(text, where), where).parse()


ASSIGN_RE = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)(?:\s*,\s*([A-Za-z_][A-Za-z0-9_]*))?\s*([-+*/]?=)\s*(.+)$")


def parse_assign(text, where):
    m = ASSIGN_RE.match(text)
    if not m or m.group(3) == "==":
        raise DescError("%s: expected an assignment" % where)
    t1, t2, op, rhs = m.groups()
    expr = parse_expr(rhs, where)
    if op != "=":
        if t2:
            raise DescError("%s: a compound update has one target" % where)
        expr = ("bin", op[0], ("name", t1), expr)
    return [t1] + ([t2] if t2 else []), expr, op


def read_desc(path):
    m = Member(path)
    rel = os.path.relpath(path, ROOT)
    op = None
    with open(path, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    for no, raw in enumerate(lines, 1):
        where = "%s:%d" % (rel, no)
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        if op is not None:
            if text == "end":
                op = None
                continue
            op.stmts.append(parse_stmt(text, where))
            continue
        words = text.split()
        head = words[0]
        if head == "member":
            if len(words) != 3 or words[2] not in ("component", "object") or m.name:
                raise DescError("%s: expected 'member NAME component|object' once" % where)
            m.name, m.base = words[1], words[2]
        elif head == "rule":
            if len(words) != 2 or words[1] not in RULES:
                raise DescError("%s: expected 'rule %s'" % (where, "|".join(RULES)))
            m.rules.add(words[1])
        elif head == "field":
            if len(words) != 4 or words[2] not in KINDS or words[3] not in ACCESS:
                raise DescError("%s: expected 'field NAME KIND ACCESS'" % where)
            add_field(m, Field(words[1], words[2], words[3], False, where))
        elif head == "own":
            if len(words) != 2:
                raise DescError("%s: expected 'own NAME'" % where)
            add_field(m, Field(words[1], "int", "private", True, where))
        elif head == "prop":
            if len(words) not in (2, 3):
                raise DescError("%s: expected 'prop NAME [FIELD]'" % where)
            m.props.append(Prop(words[1], words[2] if len(words) == 3 else None, where))
        elif head == "op":
            if len(words) != 2:
                raise DescError("%s: expected 'op NAME'" % where)
            op = Op(words[1], where)
            m.ops.append(op)
        else:
            raise DescError("%s: unknown line %r" % (where, head))
    if op is not None:
        raise DescError("%s: operation %s has no 'end'" % (rel, op.name))
    if not m.name:
        raise DescError("%s: no 'member' line" % rel)
    if os.path.splitext(os.path.basename(path))[0] != m.name:
        raise DescError("%s: the file must be named after its member %s" % (rel, m.name))
    resolve(m)
    return m


def add_field(m, f):
    if f.name in m.by_name:
        raise DescError("%s: field %s declared twice" % (f.line, f.name))
    m.by_name[f.name] = f
    m.fields.append(f)


def parse_stmt(text, where):
    if text.startswith("let "):
        targets, expr, op = parse_assign(text[4:].strip(), where)
        if len(targets) != 1 or op != "=":
            raise DescError("%s: expected 'let NAME = VALUE'" % where)
        return Stmt("let", where, name=targets[0], expr=expr)
    if text.startswith("loop "):
        names = text.split()[1:]
        if len(names) != 3:
            raise DescError("%s: expected 'loop BOUND COUNTER SUM'" % where)
        return Stmt("loop", where, bound=names[0], counter=names[1], sum=names[2])
    if text.startswith("drop "):
        expr = parse_expr(text[5:], where)
        if expr[0] != "call" or expr[1] not in ("join", "format", "append"):
            raise DescError("%s: only a join, a format or an append can be dropped" % where)
        return Stmt("drop", where, expr=expr)
    if text.startswith("if "):
        cond, sep, rest = text[3:].partition(":")
        if not sep:
            raise DescError("%s: expected 'if CONDITION: ASSIGNMENT'" % where)
        targets, expr, op = parse_assign(rest.strip(), where)
        if len(targets) != 1:
            raise DescError("%s: a conditional store has one target" % where)
        return Stmt("if", where, cond=parse_expr(cond, where), targets=targets, expr=expr)
    targets, expr, op = parse_assign(text, where)
    return Stmt("assign", where, targets=targets, expr=expr, compound=op != "=")


# --------------------------------------------------------------------------
# Checking, naming, statement counts
# --------------------------------------------------------------------------

def resolve(m):
    component = m.base == "component"
    reserved = CPP_KEYWORDS | (COMPONENT_BASE_NAMES if component else set())
    op_reserved = CPP_KEYWORDS | (COMPONENT_VIRTUALS if component else set())
    # Property accessors are get_X and set_X; anything else that would collide is an error.
    accessors = set()
    for p in m.props:
        if p.field is None:
            f = m.by_name.get(p.name)
            if not f or not f.own:
                raise DescError("%s: property %s has no 'own %s' storage" % (p.line, p.name, p.name))
        else:
            f = m.by_name.get(p.field)
            if not f or f.own:
                raise DescError("%s: property %s: %s is no explicit field" % (p.line, p.name, p.field))
        p.f = f
        for acc in ("get_" + p.name, "set_" + p.name):
            if acc in accessors:
                raise DescError("%s: property %s declared twice" % (p.line, p.name))
            accessors.add(acc)
    for f in m.fields:
        if f.own and not any(p.field is None and p.name == f.name for p in m.props):
            raise DescError("%s: storage %s serves no property" % (f.line, f.name))
    op_names = set()
    for op in m.ops:
        if op.name in op_names:
            raise DescError("%s: operation %s declared twice" % (op.line, op.name))
        op_names.add(op.name)
        op.cpp = op.name + "_op" if op.name in op_reserved else op.name
        if op.cpp in accessors or op.cpp in m.by_name:
            raise DescError("%s: operation %s collides with a field or accessor" % (op.line, op.name))
    taken = accessors | {op.cpp for op in m.ops} | {m.name}
    for f in m.fields:
        f.cpp = f.name + "_field" if f.name in reserved or f.name in taken else f.name
        if f.cpp in reserved or f.cpp in taken:
            raise DescError("%s: field %s collides with another name" % (f.line, f.name))
        taken.add(f.cpp)
    m.taken = taken
    for op in m.ops:
        check_op(m, op)
        if "fieldOperands" in m.rules:
            check_field_operands(op)
        if "appendPairs" in m.rules:
            check_append_pairs(op)
    m.counts = count_member(m)


def expr_kind_check(m, scope, e, kind, where):
    """Checks that e is a value of kind; returns nothing, raises DescError."""
    t = e[0]
    if t == "name":
        v = scope.get(e[1])
        if v is None:
            raise DescError("%s: unknown field %s" % (where, e[1]))
        if v != kind:
            raise DescError("%s: %s is %s, not %s" % (where, e[1], v, kind))
    elif t == "num":
        if kind == "int":
            if "." in e[1] or not (-2 ** 31 <= int(e[1]) < 2 ** 31):
                raise DescError("%s: %s is no int constant" % (where, e[1]))
        elif kind not in ("float", "double"):
            raise DescError("%s: a number is no %s" % (where, kind))
    elif t == "bool":
        if kind != "bool":
            raise DescError("%s: %s is no %s" % (where, e[1], kind))
    elif t == "not":
        if kind != "bool":
            raise DescError("%s: '!' makes a bool" % where)
        expr_kind_check(m, scope, e[1], "bool", where)
    elif t == "bin":
        op = e[1]
        if op in ("&&", "||"):
            ok = kind == "bool"
        elif op in ("^", "&", "<<"):
            ok = kind == "int"
        else:
            ok = kind in ("int", "float", "double")
        if not ok:
            raise DescError("%s: '%s' does not make a %s" % (where, op, kind))
        if op == "<<" and e[3] != ("num", "1"):
            raise DescError("%s: an int is shifted by 1 only" % where)
        expr_kind_check(m, scope, e[2], kind, where)
        expr_kind_check(m, scope, e[3], kind, where)
    elif t == "call":
        name, args = e[1], e[2]
        if kind != "string":
            raise DescError("%s: %s makes a string" % (where, name))
        if name in ("join", "format") and len(args) == 2:
            for a in args:
                expr_kind_check(m, scope, a, "string", where)
        elif name == "append" and len(args) == 2 and args[1][0] == "num":
            expr_kind_check(m, scope, args[0], "string", where)
            expr_kind_check(m, scope, args[1], "int", where)
        else:
            raise DescError("%s: expected join(a, b), format(f, a) or append(a, N)" % where)
    else:
        raise DescError("%s: cannot use this value" % where)


def check_op(m, op):
    scope = {f.name: f.kind for f in m.fields}
    locals_ = {}
    for s in op.stmts:
        if s.kind == "let":
            if s.name in scope or s.name in m.taken:
                raise DescError("%s: local %s hides another name" % (s.line, s.name))
            kind = infer_kind(scope, s.expr, s.line)
            expr_kind_check(m, scope, s.expr, kind, s.line)
            scope[s.name] = kind
            locals_[s.name] = kind
            s.local_kind = kind
        elif s.kind in ("assign", "if"):
            kinds = set()
            for t in s.targets:
                if t not in m.by_name:
                    raise DescError("%s: %s is no field" % (s.line, t))
                kinds.add(m.by_name[t].kind)
            if len(kinds) != 1:
                raise DescError("%s: two targets of different kinds" % s.line)
            s.target_kind = kinds.pop()
            expr_kind_check(m, scope, s.expr, s.target_kind, s.line)
            if s.kind == "if":
                expr_kind_check(m, scope, s.cond, "bool", s.line)
        elif s.kind == "loop":
            for n in (s.bound, s.counter, s.sum):
                if scope.get(n) != "int":
                    raise DescError("%s: %s is no int" % (s.line, n))
            for n in (s.counter, s.sum):
                if n in locals_:
                    raise DescError("%s: a loop's counter and sum are fields" % s.line)
        elif s.kind == "drop":
            expr_kind_check(m, scope, s.expr, "string", s.line)


def infer_kind(scope, e, where):
    t = e[0]
    if t == "name":
        if e[1] not in scope:
            raise DescError("%s: unknown field %s" % (where, e[1]))
        return scope[e[1]]
    if t in ("bool", "not") or (t == "bin" and e[1] in ("&&", "||")):
        return "bool"
    if t == "call":
        return "string"
    if t == "bin":
        for sub in (e[2], e[3]):
            if sub[0] != "num":
                return infer_kind(scope, sub, where)
    raise DescError("%s: cannot tell the kind of a local of constants alone" % where)


def walk(e):
    yield e
    if e[0] == "bin":
        yield from walk(e[2])
        yield from walk(e[3])
    elif e[0] == "not":
        yield from walk(e[1])
    elif e[0] == "call":
        for a in e[2]:
            yield from walk(a)


def is_affine(e):
    return (e[0] == "bin" and e[1] == "+" and e[3][0] == "num" and e[2][0] == "bin" and e[2][1] == "*"
            and e[2][3][0] == "num")


def is_scaling(e):
    return e[0] == "bin" and e[1] == "*" and e[3][0] == "num" and e[2][0] == "name"


def has_literal(e):
    return any(n[0] == "num" for n in walk(e))


def literal_allowed(e, kind):
    """Whether arithmetic of this kind may hold a literal under the fieldOperands rule."""
    if e[0] == "num":
        return True  # a constant
    if kind == "double" and is_affine(e):
        return 7 <= int(e[2][3][1]) <= 26 and 11 <= int(e[3][1]) <= 42
    if kind == "float" and is_scaling(e):
        return 7 <= int(e[3][1]) <= 46
    if kind == "int":
        return any(n[0] == "bin" and n[1] in ("^", "&") for n in walk(e))
    return False


def check_field_operands(op):
    for s in op.stmts:
        if s.kind in ("assign", "if"):
            kind = s.target_kind
        elif s.kind == "let":
            kind = s.local_kind
        else:
            continue
        if kind in ("int", "float", "double") and has_literal(s.expr) and not literal_allowed(s.expr, kind):
            raise DescError("%s: %s arithmetic combines two fields, not a field and a literal" % (s.line, kind))


def append_source(s):
    """The field that a statement's number append reads, or None when it holds no append."""
    if s.kind not in ("assign", "drop", "let", "if"):
        return None
    calls = [n for n in walk(s.expr) if n[0] == "call" and n[1] == "append"]
    if not calls:
        return None
    if len(calls) > 1 or calls[0] is not s.expr or s.expr[2][0][0] != "name":
        raise DescError("%s: a number append stands alone in its statement and reads a field" % s.line)
    return s.expr[2][0][1]


def check_append_pairs(op):
    i = 0
    while i < len(op.stmts):
        src = append_source(op.stmts[i])
        if src is None:
            i += 1
            continue
        if i + 1 < len(op.stmts) and append_source(op.stmts[i + 1]) == src:
            i += 2
            continue
        raise DescError("%s: an append stands alone: appends come in pairs that read one field" % op.stmts[i].line)


COUNT_KEYS = ("statements", "fieldStores", "minStoresPerOp", "maxStoresPerOp", "countedSums", "counterBound",
              "sumBound", "doublings", "selfDoublings", "formats", "joins", "dropped", "appends", "intQuotients",
              "affine", "scalings", "bitMixes")


# Statement counts behind the OpTrait bits, in bit order.
TRAIT_KEYS = ("countedSums", "counterBound", "sumBound", "doublings", "selfDoublings", "affine", "scalings",
              "bitMixes", "dropped", "formats", "joins", "appends", "intQuotients")


def count_member(m):
    c = dict.fromkeys(COUNT_KEYS, 0)
    per_op = []
    for op in m.ops:
        stores = 0
        before = dict(c)
        for s in op.stmts:
            c["statements"] += 1
            exprs = []
            if s.kind in ("assign", "if"):
                stores += len(s.targets)
                exprs.append(s.expr)
                kind = s.target_kind
                if kind in ("float", "double") and s.kind == "assign":
                    if is_affine(s.expr):
                        c["affine"] += 1
                    elif is_scaling(s.expr):
                        c["scalings"] += 1
                if kind == "int":
                    for n in walk(s.expr):
                        if n[0] == "bin" and n[1] == "/":
                            c["intQuotients"] += 1
                        if n[0] == "bin" and n[1] in ("^", "&"):
                            c["bitMixes"] += 1
            elif s.kind == "let":
                exprs.append(s.expr)
                if s.local_kind == "int":
                    c["intQuotients"] += sum(1 for n in walk(s.expr) if n[0] == "bin" and n[1] == "/")
            elif s.kind == "drop":
                exprs.append(s.expr)
                c["dropped"] += 1
            elif s.kind == "loop":
                if s.counter == s.sum:
                    stores += 1
                    c["selfDoublings" if s.bound == s.counter else "doublings"] += 1
                else:
                    stores += 2
                    if s.bound == s.counter:
                        c["counterBound"] += 1
                    elif s.bound == s.sum:
                        c["sumBound"] += 1
                    else:
                        c["countedSums"] += 1
            for e in exprs:
                for n in walk(e):
                    if n[0] == "call":
                        c[{"join": "joins", "format": "formats", "append": "appends"}[n[1]]] += 1
        c["fieldStores"] += stores
        per_op.append(stores)
        op.stores = stores
        op.traits = 0
        for bit, key in enumerate(TRAIT_KEYS):
            if c[key] > before[key]:
                op.traits |= 1 << bit
    c["minStoresPerOp"] = min(per_op) if per_op else 0
    c["maxStoresPerOp"] = max(per_op) if per_op else 0
    return c


# --------------------------------------------------------------------------
# C++ emission
# --------------------------------------------------------------------------

def lit(num, kind):
    if kind == "int":
        v = int(num)
        return "rt::kIntMin" if v == -2 ** 31 else str(v)
    text = num if "." in num else num + ".0"
    return text + ("f" if kind == "float" else "")


INT_FN = {"+": "rt::add", "-": "rt::sub", "*": "rt::mul", "/": "rt::div"}


def emit_expr(m, names, e, kind, top=True):
    t = e[0]
    if t == "name":
        return names[e[1]]
    if t == "num":
        return lit(e[1], kind)
    if t == "bool":
        return e[1]
    if t == "not":
        return "!" + emit_expr(m, names, e[1], kind, False)
    if t == "call":
        name, args = e[1], e[2]
        if name == "append":
            return "rt::append(%s, %s)" % (emit_expr(m, names, args[0], "string"), lit(args[1][1], "int"))
        return "rt::%s(%s, %s)" % (name, emit_expr(m, names, args[0], "string"), emit_expr(m, names, args[1], "string"))
    op, left, right = e[1], e[2], e[3]
    if kind == "int" and op in INT_FN:
        return "%s(%s, %s)" % (INT_FN[op], emit_expr(m, names, left, kind), emit_expr(m, names, right, kind))
    if op == "<<":
        return "rt::shl1(%s)" % emit_expr(m, names, left, kind)
    text = "%s %s %s" % (emit_expr(m, names, left, kind, False), op, emit_expr(m, names, right, kind, False))
    return text if top else "(" + text + ")"


def emit_stmt(m, names, s):
    if s.kind == "let":
        names[s.name] = s.name
        return ["const %s %s = %s;" % (CPP_TYPE[s.local_kind], s.name, emit_expr(m, names, s.expr, s.local_kind))]
    if s.kind == "drop":
        return ["static_cast<void>(%s);" % emit_expr(m, names, s.expr, "string")]
    if s.kind == "loop":
        b, c, su = names[s.bound], names[s.counter], names[s.sum]
        if s.counter == s.sum:
            if s.bound == s.counter:
                return ["rt::doublingOnSelf(%s);" % c]
            return ["rt::doubling(%s, %s);" % (b, c)]
        if s.bound == s.counter:
            return ["rt::countedSumOnCounter(%s, %s);" % (c, su)]
        if s.bound == s.sum:
            return ["rt::countedSumOnSum(%s, %s);" % (c, su)]
        return ["rt::countedSum(%s, %s, %s);" % (b, c, su)]
    value = emit_expr(m, names, s.expr, s.target_kind)
    targets = [names[t] for t in s.targets]
    # Two targets take the one value: the second is stored from the first.
    store = "%s = %s;" % (" = ".join(reversed(targets)), value)
    if s.kind == "if":
        return ["if (%s) %s" % (emit_expr(m, names, s.cond, "bool"), store)]
    return [store]


BANNER = "// Filler record %s, generated by tools/gen_filler.py from %s: edit the description, not this file.\n"


def include_of(path):
    for root in (os.path.join(ROOT, "game"), os.path.join(ROOT, "tests")):
        if path.startswith(root + os.sep):
            return os.path.relpath(path, root).replace(os.sep, "/")
    raise DescError("%s lies outside game/ and tests/" % path)


def emit_header(m, header_path):
    desc_rel = os.path.relpath(m.path, os.path.dirname(header_path)).replace(os.sep, "/")
    out = [BANNER % (m.name, desc_rel)]
    if m.base == "component":
        out.append("// A scene component whose base has no per-frame or contact hooks: the engine calls none of its\n"
                   "// operations.\n")
    else:
        out.append("// A plain record; nothing in the game creates or calls it.\n")
    out.append("#pragma once\n\n")
    if m.base == "component":
        out.append('#include "core/Component.h"\n')
    out.append('#include "filler/runtime/Record.h"\n\nnamespace filler {\n\n')
    out.append("class %s%s {\npublic:\n" % (m.name, " : public hv::Component" if m.base == "component" else ""))
    out.append("    %s() = default;\n\n" % m.name)
    for p in m.props:
        t = CPP_TYPE[p.f.kind]
        arg = "const Text&" if p.f.kind == "string" else t
        out.append("    %s get_%s() const { return %s; }\n" % (arg if p.f.kind == "string" else t, p.name, p.f.cpp))
        out.append("    void set_%s(%s value) { %s = value; }\n" % (p.name, arg, p.f.cpp))
    out.append("\n")
    for op in m.ops:
        out.append("    void %s();\n" % op.cpp)
    access = "public"
    out.append("\n")
    for f in m.fields:
        if f.access != access:
            out.append("%s:\n" % f.access)
            access = f.access
        out.append("    %s %s%s;\n" % (CPP_TYPE[f.kind], f.cpp, CPP_INIT[f.kind]))
    out.append("\n    friend struct FieldAccess<%s>;\n};\n\n}  // namespace filler\n" % m.name)
    return "".join(out)


def emit_source(m, header_path, source_path):
    desc_rel = os.path.relpath(m.path, os.path.dirname(source_path)).replace(os.sep, "/")
    n = m.name
    out = [BANNER % (n, desc_rel)]
    out.append('#include "%s"\n\n' % include_of(header_path))
    out.append('#include "filler/runtime/Ops.h"\n\nnamespace filler {\n')
    for op in m.ops:
        names = {f.name: f.cpp for f in m.fields}
        out.append("\nvoid %s::%s() {\n" % (n, op.cpp))
        for s in op.stmts:
            for line in emit_stmt(m, names, s):
                out.append("    %s\n" % line)
        out.append("}\n")
    out.append("\n}  // namespace filler\n")
    return "".join(out)


REGISTRY_BANNER = ("// Registry entry of the filler record %s, generated by tools/gen_filler.py from %s: edit the\n"
                   "// description, not this file. Linked into the tests only.\n")


def emit_registry(m, header_path, registry_path):
    desc_rel = os.path.relpath(m.path, os.path.dirname(registry_path)).replace(os.sep, "/")
    n = m.name
    out = [REGISTRY_BANNER % (n, desc_rel)]
    out.append('#include "%s"\n\n' % include_of(header_path))
    out.append('#include "game/filler/registry/Registry.h"\n\nnamespace filler {\n')
    out.append("\ntemplate <>\nstruct FieldAccess<%s> {\n" % n)
    out.append("    static void* field(void* record, int i) {\n        auto& r = *static_cast<%s*>(record);\n" % n)
    out.append("        switch (i) {\n")
    for i, f in enumerate(m.fields):
        out.append("        case %d: return &r.%s;\n" % (i, f.cpp))
    out.append("        default: return nullptr;\n        }\n    }\n")
    out.append("    static void get(const void* record, int i, Value& out) {\n")
    out.append("        const auto& r = *static_cast<const %s*>(record);\n        switch (i) {\n" % n)
    for i, p in enumerate(m.props):
        out.append("        case %d: out.kind = Kind::%s; out.%s = r.get_%s(); return;\n"
                   % (i, KIND_ENUM[p.f.kind], VALUE_SLOT[p.f.kind], p.name))
    out.append("        default: return;\n        }\n    }\n")
    out.append("    static void set(void* record, int i, const Value& in) {\n")
    out.append("        auto& r = *static_cast<%s*>(record);\n        switch (i) {\n" % n)
    for i, p in enumerate(m.props):
        out.append("        case %d: r.set_%s(in.%s); return;\n" % (i, p.name, VALUE_SLOT[p.f.kind]))
    out.append("        default: return;\n        }\n    }\n")
    out.append("    static constexpr FieldInfo fields[] = {\n")
    for f in m.fields:
        out.append('        {"%s", Kind::%s, Access::%s, %s},\n'
                   % (f.name, KIND_ENUM[f.kind], f.access.capitalize(), "true" if f.own else "false"))
    out.append("    };\n    static constexpr PropertyInfo properties[] = {\n")
    index = {f.name: i for i, f in enumerate(m.fields)}
    for p in m.props:
        out.append('        {"%s", Kind::%s, %d},\n' % (p.name, KIND_ENUM[p.f.kind], index[p.f.name]))
    out.append("    };\n    static constexpr OpInfo ops[] = {\n")
    for op in m.ops:
        out.append('        {"%s", [](void* r) { static_cast<%s*>(r)->%s(); }, %d, %d},\n'
                   % (op.name, n, op.cpp, op.traits, op.stores))
    out.append("    };\n};\n\nnamespace detail {\n\nextern const MemberInfo k%s;\n" % n)
    out.append("const MemberInfo k%s = {\n" % n)
    out.append('    "%s",\n    %d,\n    Base::%s,\n' % (n, member_group(m), "Component" if m.base == "component" else "Object"))
    out.append("    FieldAccess<%s>::fields,\n    FieldAccess<%s>::properties,\n    FieldAccess<%s>::ops,\n" % (n, n, n))
    out.append("    {%s},\n" % ", ".join(str(m.counts[k]) for k in COUNT_KEYS))
    out.append("    []() -> void* { return new %s(); },\n" % n)
    out.append("    [](void* r) { delete static_cast<%s*>(r); },\n" % n)
    out.append("    [](const void* r) -> void* { return new %s(*static_cast<const %s*>(r)); },\n" % (n, n))
    out.append("    &FieldAccess<%s>::field,\n    &FieldAccess<%s>::get,\n    &FieldAccess<%s>::set,\n" % (n, n, n))
    if m.base == "component":
        out.append("    [](void* r) -> hv::Component* { return static_cast<%s*>(r); },\n" % n)
    else:
        out.append("    nullptr,\n")
    out.append("};\n\n}  // namespace detail\n\n}  // namespace filler\n")
    return "".join(out)


def member_group(m):
    mo = re.search(r"group(\d+)", m.path)
    return int(mo.group(1)) if mo else 0


def emit_members(members):
    out = ["// The registry's list of every filler record member, generated by tools/gen_filler.py: do not\n"
           "// edit. Linked into the tests only.\n"]
    out.append('#include "game/filler/registry/Registry.h"\n\nnamespace filler {\n\nnamespace detail {\n')
    for m in members:
        out.append("extern const MemberInfo k%s;\n" % m.name)
    out.append("}  // namespace detail\n\nnamespace {\nconst MemberInfo* const kMembers[] = {\n")
    for m in members:
        out.append("    &detail::k%s,\n" % m.name)
    out.append("};\n}  // namespace\n\n")
    out.append("std::span<const MemberInfo* const> members() { return kMembers; }\n\n}  // namespace filler\n")
    if not members:
        out = out[:2] + ["\nnamespace filler {\n\nstd::span<const MemberInfo* const> members() { return {}; }\n\n"
                         "}  // namespace filler\n"]
    return "".join(out)


# --------------------------------------------------------------------------
# Driver
# --------------------------------------------------------------------------

def find_descs(base):
    found = []
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        if os.path.basename(dirpath) == "desc":
            found += [os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(".desc")]
    return found


def outputs():
    files = {}
    game = []
    for path in find_descs(GAME_FILLER) + find_descs(FIXTURES):
        m = read_desc(path)
        folder = os.path.dirname(os.path.dirname(path))
        header = os.path.join(folder, m.name + ".h")
        source = os.path.join(folder, m.name + ".cpp")
        files[header] = emit_header(m, header)
        files[source] = emit_source(m, header, source)
        group = member_group(m)
        registry = os.path.join(REGISTRY, "group%d" % group if group else "fixture", m.name + ".cpp")
        files[registry] = emit_registry(m, header, registry)
        if path.startswith(GAME_FILLER + os.sep):
            if member_group(m) == 0:
                raise DescError("%s: a game member's description lies in game/filler/group<N>/desc/" % path)
            game.append(m)
    names = [m.name for m in game]
    if len(set(names)) != len(names):
        raise DescError("two members share a name")
    game.sort(key=lambda m: (member_group(m), m.name))
    files[MEMBERS_CPP] = emit_members(game)
    return files, game


def stale(files):
    """Generated files on disk that no description produces any more."""
    out = []
    for base in (GAME_FILLER, FIXTURES, REGISTRY):
        for dirpath, dirnames, filenames in os.walk(base):
            for f in filenames:
                p = os.path.join(dirpath, f)
                if f.endswith((".h", ".cpp")) and p not in files:
                    with open(p, encoding="utf-8") as fh:
                        if "generated by tools/gen_filler.py" in fh.readline():
                            out.append(p)
    return out


def main(argv):
    check = "--check" in argv[1:]
    try:
        files, game = outputs()
    except DescError as e:
        print("gen_filler: %s" % e, file=sys.stderr)
        return 2
    bad = []
    for path, text in sorted(files.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                old = fh.read()
        if old == text:
            continue
        if check:
            bad.append(os.path.relpath(path, ROOT))
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
            print("wrote %s" % os.path.relpath(path, ROOT))
    for path in stale(files):
        if check:
            bad.append(os.path.relpath(path, ROOT) + " (no description)")
        else:
            os.remove(path)
            print("removed %s" % os.path.relpath(path, ROOT))
    if check and bad:
        print("gen_filler: out of date, run tools/gen_filler.py:\n  " + "\n  ".join(bad), file=sys.stderr)
        return 1
    print("gen_filler: %d members, %d files %s" % (len(game), len(files), "checked" if check else "up to date"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
