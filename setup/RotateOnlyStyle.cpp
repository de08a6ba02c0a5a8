/*
 * Creates the style through VTK's New(); the caller must Delete() it.
 */
#include "RotateOnlyStyle.h"

#include <vtkObjectFactory.h>

RotateOnlyStyle* RotateOnlyStyle::New()
{
  auto* style = new RotateOnlyStyle;
  style->InitializeObjectBase();
  return style;
}
