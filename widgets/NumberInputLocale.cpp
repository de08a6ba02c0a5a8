#include "NumberInputLocale.h"

QLocale numberInputLocale()
{
  QLocale locale = QLocale::c();
  // "1,000" is a group-separated thousand in C notation, but toDouble refuses it.
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}
