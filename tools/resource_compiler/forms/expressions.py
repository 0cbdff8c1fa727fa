"""Conditions, written as Python expressions, compiled to the postfix opcodes of IFR."""

import ast

from . import ifr
from .ifr import Op

OPERATORS = {
    ast.And: Op.AND,
    ast.Or: Op.OR,
    ast.Not: Op.NOT,
    ast.Eq: Op.EQUAL,
    ast.NotEq: Op.NOT_EQUAL,
    ast.Gt: Op.GREATER_THAN,
    ast.GtE: Op.GREATER_EQUAL,
    ast.Lt: Op.LESS_THAN,
    ast.LtE: Op.LESS_EQUAL,
    ast.BitAnd: Op.BITWISE_AND,
    ast.BitOr: Op.BITWISE_OR,
    ast.Invert: Op.BITWISE_NOT,
    ast.LShift: Op.SHIFT_LEFT,
    ast.RShift: Op.SHIFT_RIGHT,
    ast.Add: Op.ADD,
    ast.Sub: Op.SUBTRACT,
    ast.Mult: Op.MULTIPLY,
    ast.Div: Op.DIVIDE,
    ast.Mod: Op.MODULO,
}
# Name: opcode and number of arguments.
FUNCTIONS = {
    "length": (Op.LENGTH, 1),
    "lower": (Op.TO_LOWER, 1),
    "upper": (Op.TO_UPPER, 1),
    "uint": (Op.TO_UINT, 1),
    "bool": (Op.TO_BOOLEAN, 1),
    "concat": (Op.CATENATE, 2),
    "match": (Op.MATCH, 2),
    "mid": (Op.MID, 3),
    "token": (Op.TOKEN, 3),
}
TRUTHS = {"true": Op.TRUE, "false": Op.FALSE}
LARGEST_WORD = 0xFFFF
CONSTANT_WIDTH = 8


def compile_expression(node, names):
    """The opcodes of the expression in the source value `node`."""
    try:
        tree = ast.parse(node.text().strip(), mode="eval").body
    except SyntaxError as error:
        raise node.error(f"cannot read '{node.text()}': {error.msg}") from None
    first, *rest = _Compiler(node, names).visit(tree)
    # Browsers find the end of an expression of several opcodes by the scope of its first.
    return ifr.opcode(*first, scope=b"".join(ifr.opcode(*step) for step in rest) if rest else None)


def _step(op, body=b""):
    return [(op, body)]


class _Compiler(ast.NodeVisitor):
    """Each visit gives a list of (opcode, body)."""

    def __init__(self, source, names):
        self._source = source
        self._names = names

    def generic_visit(self, tree):
        raise self._source.error(f"forms cannot work out '{ast.unparse(tree)}'")

    def visit_Constant(self, tree):
        if isinstance(tree.value, str):
            return _step(Op.STRING_REF1, ifr.words(self._names.strings.id_of(tree.value, self._source)))
        return self._number(tree)

    def visit_Name(self, tree):
        if tree.id in TRUTHS:
            return _step(TRUTHS[tree.id])
        if question := self._question(tree):
            return _step(Op.QUESTION_REF1, ifr.words(question.id))
        return self._number(tree)

    def visit_BoolOp(self, tree):
        first, *rest = tree.values
        return sum((self.visit(value) + self._operator(tree.op, tree) for value in rest), self.visit(first))

    def visit_UnaryOp(self, tree):
        return self.visit(tree.operand) + self._operator(tree.op, tree)

    def visit_BinOp(self, tree):
        return self.visit(tree.left) + self.visit(tree.right) + self._operator(tree.op, tree)

    def visit_IfExp(self, tree):
        return self.visit(tree.test) + self.visit(tree.orelse) + self.visit(tree.body) + _step(Op.CONDITIONAL)

    def visit_Call(self, tree):
        op, count = FUNCTIONS.get(ast.unparse(tree.func), (None, None))
        if count != len(tree.args):
            return self.generic_visit(tree)
        return sum(map(self.visit, tree.args), []) + _step(op)

    def visit_Compare(self, tree):
        if len(tree.ops) != 1:
            return self.generic_visit(tree)
        relation, right = tree.ops[0], tree.comparators[0]
        question = self._question(tree.left)
        if test := question and self._question_test(question, relation, right):
            return test + (_step(Op.NOT) if isinstance(relation, (ast.NotEq, ast.NotIn)) else [])
        return self.visit(tree.left) + self.visit(right) + self._operator(relation, tree)

    def _question_test(self, question, relation, right):
        """The single opcode that compares a question, where there is one. Setup knows special rows by these."""
        if isinstance(relation, (ast.In, ast.NotIn)) and isinstance(right, (ast.Tuple, ast.List)):
            values = [self._word(member, question) for member in right.elts]
            return None if None in values else _step(Op.EQ_ID_VAL_LIST, ifr.words(question.id, len(values), *values))
        if not isinstance(relation, (ast.Eq, ast.NotEq)):
            return None
        if (value := self._word(right, question)) is not None:
            return _step(Op.EQ_ID_VAL, ifr.words(question.id, value))
        other = self._question(right)
        return other and _step(Op.EQ_ID_ID, ifr.words(question.id, other.id))

    def _word(self, tree, question):
        value = self._value(tree, question.named_values)
        return value if value is not None and 0 <= value <= LARGEST_WORD else None

    def _value(self, tree, named_values):
        if isinstance(tree, ast.Name):
            return (self._names.constants | named_values).get(tree.id)
        return tree.value if isinstance(tree, ast.Constant) and isinstance(tree.value, int) else None

    def _number(self, tree):
        value = self._value(tree, {})
        if value is None or value.bit_length() > 8 * CONSTANT_WIDTH:
            raise self._source.error(f"'{ast.unparse(tree)}' is neither a question nor a number")
        return _step(Op.UINT64, ifr.number(value, CONSTANT_WIDTH))

    def _question(self, tree):
        return self._names.questions.get(tree.id) if isinstance(tree, ast.Name) else None

    def _operator(self, operator, tree):
        return _step(OPERATORS[type(operator)]) if type(operator) in OPERATORS else self.generic_visit(tree)
