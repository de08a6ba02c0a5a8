/*
 * Compiles a range such as "x > 0 && x < 10" into a list of postfix instructions and evaluates
 * that list on a small stack of reals. The parser emits an operator after both its operands, so
 * precedence and parentheses are settled by the order of the code and evaluation is one pass from
 * front to back. Compile also works out how much stack the code needs, and Holds relies on that
 * size without checking it. Truth values are ordinary numbers: zero is false, anything else is
 * true, and comparisons yield 0 or 1.
 */
#include "G4UIrangeExpression.hh"

#include "G4UIparsing.hh"

#include <algorithm>

// Recursive descent, lowest precedence first: || , && , == != , < <= > >= ,
// + - , * / , unary ! - + , then numbers, names and parentheses.
class G4UIrangeExpression::Parser
{
public:
  // The names and the code are held by reference and the text as a view, so all three must outlive
  // the parser.
  Parser(std::string_view text, const std::vector<G4String>& names,
         std::vector<Instruction>& code)
    : fText(text), fNames(names), fCode(code)
  {}

  G4bool Run(G4String& error)
  {
    if (!Or()) { error = fError; return false; }
    SkipBlanks();
    // Or stops at the first thing it cannot continue with, so leftover text means an error: "x > 0
    // )" parses up to the parenthesis and is then refused.
    if (fPos != fText.size()) {
      error = "unexpected '" + std::string(fText.substr(fPos)) + "'";
      return false;
    }
    return true;
  }

private:
  void SkipBlanks()
  {
    while (fPos < fText.size() && (fText[fPos] == ' ' || fText[fPos] == '\t')) ++fPos;
  }

  G4bool Accept(std::string_view op)
  {
    // Blanks are skipped even when the operator does not match, which is harmless because no token
    // begins with one.
    SkipBlanks();
    if (fText.substr(fPos, op.size()) != op) return false;
    // "<" must not swallow the start of "<=", nor "!" that of "!=".
    if (op.size() == 1 && (op == "<" || op == ">" || op == "!" || op == "=")
        && fPos + 1 < fText.size() && fText[fPos + 1] == '=')
      return false;
    fPos += op.size();
    return true;
  }

  void Emit(Op op, G4int index = 0, G4double value = 0.) { fCode.push_back({op, index, value}); }

  G4bool Fail(const std::string& message)
  {
    // The first message is kept, as it comes from the place where parsing actually stopped.
    if (fError.empty()) fError = message;
    return false;
  }

  // Each level parses its left operand through the next tighter level, then loops over its own
  // operators. "a || b && c" emits a b c && ||, so the && is applied first.
  G4bool Or()
  {
    if (!And()) return false;
    while (Accept("||")) {
      if (!And()) return false;
      Emit(Op::Or);
    }
    return true;
  }

  G4bool And()
  {
    if (!Equality()) return false;
    while (Accept("&&")) {
      if (!Equality()) return false;
      Emit(Op::And);
    }
    return true;
  }

  G4bool Equality()
  {
    if (!Relation()) return false;
    for (;;) {
      Op op;
      if (Accept("==")) op = Op::Equal;
      else if (Accept("!=")) op = Op::NotEqual;
      else return true;
      if (!Relation()) return false;
      Emit(op);
    }
  }

  // Comparisons group from the left as in C: "0 < x < 10" means (0 < x) < 10, which compares 0 or
  // 1 with 10. A two-sided range has to be written with &&.
  G4bool Relation()
  {
    if (!Sum()) return false;
    for (;;) {
      Op op;
      if (Accept("<=")) op = Op::LessEqual;
      else if (Accept(">=")) op = Op::GreaterEqual;
      else if (Accept("<")) op = Op::Less;
      else if (Accept(">")) op = Op::Greater;
      else return true;
      if (!Sum()) return false;
      Emit(op);
    }
  }

  // Emitting inside the loop makes equal operators group from the left: "9 - 4 - 2" becomes 9 4 -
  // 2 - and gives 3, not 7.
  G4bool Sum()
  {
    if (!Product()) return false;
    for (;;) {
      Op op;
      if (Accept("+")) op = Op::Add;
      else if (Accept("-")) op = Op::Subtract;
      else return true;
      if (!Product()) return false;
      Emit(op);
    }
  }

  G4bool Product()
  {
    if (!Unary()) return false;
    for (;;) {
      Op op;
      if (Accept("*")) op = Op::Multiply;
      else if (Accept("/")) op = Op::Divide;
      else return true;
      if (!Unary()) return false;
      Emit(op);
    }
  }

  // A sign or ! applies to the operand right after it, before any binary operator: "!x > 0" means
  // (!x) > 0. The recursion lets prefixes stack, as in "!!x".
  G4bool Unary()
  {
    if (Accept("!")) {
      if (!Unary()) return false;
      Emit(Op::Not);
      return true;
    }
    if (Accept("-")) {
      if (!Unary()) return false;
      Emit(Op::Negate);
      return true;
    }
    if (Accept("+")) return Unary();
    return Primary();
  }

  G4bool Primary()
  {
    SkipBlanks();
    if (fPos >= fText.size()) return Fail("expression ends too early");
    const char c = fText[fPos];
    if (Accept("(")) {
      // Parentheses restart at the lowest level and emit nothing themselves; their effect lies in
      // the order of the instructions inside.
      if (!Or()) return false;
      if (!Accept(")")) return Fail("missing ')'");
      return true;
    }
    if ((c >= '0' && c <= '9') || c == '.') {
      std::size_t end = fPos;
      while (end < fText.size()) {
        const char d = fText[end];
        // A sign belongs to the number only right after an exponent mark: "1e-3" is one number,
        // while "1-3" stops at the minus and is a subtraction. The first character is a digit or a
        // point, so end - 1 is not read before the number starts.
        const G4bool exponentSign =
          (d == '+' || d == '-') && (fText[end - 1] == 'e' || fText[end - 1] == 'E');
        if ((d >= '0' && d <= '9') || d == '.' || d == 'e' || d == 'E' || exponentSign)
          ++end;
        else
          break;
      }
      G4double value = 0.;
      // The scan above is loose and would collect "1.2.3" or "2e"; ParseDouble is what refuses
      // them.
      if (!G4UIparsing::ParseDouble(fText.substr(fPos, end - fPos), value))
        return Fail("bad number '" + std::string(fText.substr(fPos, end - fPos)) + "'");
      fPos = end;
      Emit(Op::Constant, 0, value);
      return true;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      std::size_t end = fPos;
      while (end < fText.size()) {
        const char d = fText[end];
        if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z') || (d >= '0' && d <= '9') || d == '_')
          ++end;
        else
          break;
      }
      // The whole word is compared, so "xmax" is not taken for a parameter named "x".
      const std::string_view name = fText.substr(fPos, end - fPos);
      for (std::size_t i = 0; i < fNames.size(); ++i) {
        if (fNames[i] == name) {
          fPos = end;
          // The index is the position in the names given to Compile, and Holds uses it on its
          // values, so both arrays must have the same order.
          Emit(Op::Variable, static_cast<G4int>(i));
          return true;
        }
      }
      return Fail("unknown parameter name '" + std::string(name) + "'");
    }
    return Fail("unexpected '" + std::string(fText.substr(fPos)) + "'");
  }

  std::string_view fText;
  const std::vector<G4String>& fNames;
  std::vector<Instruction>& fCode;
  std::size_t fPos = 0;
  std::string fError;
};

// An empty or blank expression is an error here, not a range that allows everything.
G4bool G4UIrangeExpression::Compile(std::string_view expression,
                                    const std::vector<G4String>& names, G4String& error)
{
  fCode.clear();
  Parser parser(expression, names, fCode);
  if (!parser.Run(error)) {
    // Parsing may have emitted part of the code before failing. Holds accepts everything when
    // there is no code, so a caller has to look at the result of Compile before it calls Holds.
    fCode.clear();
    return false;
  }
  // The deepest the stack gets, so that evaluation never grows it.
  std::size_t depth = 0;
  std::size_t deepest = 0;
  // A constant or variable adds one entry, a unary operator keeps the count, and a binary one
  // turns two into one. "x > 0 && x < 10" is x 0 > x 10 < &&, with depths 1 2 1 2 3 2 1, so three
  // entries are needed.
  for (const Instruction& instruction : fCode) {
    if (instruction.op == Op::Constant || instruction.op == Op::Variable)
      deepest = std::max(deepest, ++depth);
    else if (instruction.op != Op::Negate && instruction.op != Op::Not)
      --depth;
  }
  fStack.assign(deepest, 0.);
  return true;
}

// The values must cover every index in the code. The work is done in fStack, which is overwritten
// by each call although the method is const.
G4bool G4UIrangeExpression::Holds(const G4double* values) const
{
  if (fCode.empty()) return true;
  G4double* stack = fStack.data();
  std::size_t size = 0;
  for (const Instruction& instruction : fCode) {
    switch (instruction.op) {
      case Op::Constant: stack[size++] = instruction.value; continue;
      case Op::Variable: stack[size++] = values[instruction.index]; continue;
      case Op::Negate: stack[size - 1] = -stack[size - 1]; continue;
      case Op::Not: stack[size - 1] = (stack[size - 1] == 0.) ? 1. : 0.; continue;
      default: break;
    }
    // The right operand was pushed last, so it is popped first; the result then replaces the left
    // one in place. For "7 - 2" this takes 2 off the stack and turns 7 into 5.
    const G4double right = stack[--size];
    G4double& left = stack[size - 1];
    switch (instruction.op) {
      case Op::Add: left = left + right; break;
      case Op::Subtract: left = left - right; break;
      case Op::Multiply: left = left * right; break;
      case Op::Divide: left = left / right; break;
      case Op::Less: left = left < right; break;
      case Op::LessEqual: left = left <= right; break;
      case Op::Greater: left = left > right; break;
      case Op::GreaterEqual: left = left >= right; break;
      case Op::Equal: left = left == right; break;
      case Op::NotEqual: left = left != right; break;
      // Both sides have been computed by now, so nothing is short-circuited: "y != 0 && x / y > 2"
      // still divides when y is 0, but the false left side decides the result.
      case Op::And: left = (left != 0. && right != 0.); break;
      case Op::Or: left = (left != 0. || right != 0.); break;
      default: break;
    }
  }
  // Code from a successful parse leaves exactly one entry. A range may be plain arithmetic: "x -
  // 5" holds for every x except 5.
  return stack[0] != 0.;
}
