#ifndef G4UIrangeExpression_hh
#define G4UIrangeExpression_hh

#include <string_view>
#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

// A parameter or command range such as "x>0 && y>=0" or "0<=theta && theta<=180":
// numbers, the parameters' names, + - * / and unary minus, comparisons
// < <= > >= == !=, and ! && || with parentheses. It is compiled once into a
// small stack program so that checking a value allocates nothing.
class G4UIrangeExpression
{
public:
  // False, with a message, on a syntax error or a name not in `names`.
  G4bool Compile(std::string_view expression, const std::vector<G4String>& names,
                 G4String& error);
  G4bool IsCompiled() const { return !fCode.empty(); }
  void Reset() { fCode.clear(); }

  // values[i] stands for names[i]; true when the expression is non-zero.
  G4bool Holds(const G4double* values) const;

private:
  enum class Op : unsigned char
  {
    Constant, Variable, Negate, Not, Add, Subtract, Multiply, Divide,
    Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, And, Or
  };
  struct Instruction
  {
    Op op;
    G4int index;
    G4double value;
  };
  class Parser;

  std::vector<Instruction> fCode;
  mutable std::vector<G4double> fStack;
};

#endif
