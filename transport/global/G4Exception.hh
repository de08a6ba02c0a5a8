#ifndef G4Exception_hh
#define G4Exception_hh

#include <sstream>
#include <stdexcept>
#include <string>

#include "G4ExceptionSeverity.hh"
#include "G4String.hh"

using G4ExceptionDescription = std::ostringstream;

// What a fatal kernel error becomes: the kernel never aborts the process.
class G4FatalException : public std::runtime_error
{
public:
  G4FatalException(const std::string& origin, const std::string& code,
                   G4ExceptionSeverity severity, const std::string& description);

  const std::string& Origin() const { return fOrigin; }
  const std::string& Code() const { return fCode; }
  G4ExceptionSeverity Severity() const { return fSeverity; }
  const std::string& Description() const { return fDescription; }

private:
  std::string fOrigin;
  std::string fCode;
  G4ExceptionSeverity fSeverity;
  std::string fDescription;
};

// Reports a kernel error. Fatal severities and RunMustBeAborted throw a
// G4FatalException; EventMustBeAborted asks the event loop to abandon the
// current event; JustWarning prints to G4cerr and returns.
void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, const char* description);
void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, G4ExceptionDescription& description);
void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, G4ExceptionDescription& description,
                 const char* comments);

#endif
