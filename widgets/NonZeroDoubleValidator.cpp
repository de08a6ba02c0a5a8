/*
 * Narrows the base class's verdict: text it finds Acceptable is converted and compared with zero,
 * while Intermediate and Invalid results pass through unchanged.
 */
#include "NonZeroDoubleValidator.h"

#include "NumberInputLocale.h"

NonZeroDoubleValidator::NonZeroDoubleValidator(double bottom, double top, int decimals,
                                               QObject* parent)
  : QDoubleValidator(bottom, top, decimals, parent)
{
  setLocale(numberInputLocale());
}

QValidator::State NonZeroDoubleValidator::validate(QString& input, int& pos) const
{
  const State state = QDoubleValidator::validate(input, pos);
  // "0.0" and "-0" both compare equal to zero.
  if (state == Acceptable && input.toDouble() == 0.0)
    return Invalid;
  return state;
}
