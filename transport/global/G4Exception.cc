/*
 * Formats kernel error reports for G4cerr and then picks the outcome by severity: return, flag the
 * event for abandonment, or throw. The two stream overloads flatten their text and end up in the
 * const char* overload, so the severity decision is made in one place. The banner is printed
 * before the throw, so the report appears even if a caller swallows the exception.
 */
#include "G4Exception.hh"

#include "G4StateManager.hh"
#include "G4ios.hh"

namespace
{
std::string banner(const char* origin, const char* code, const char* kind, const std::string& text)
{
  std::ostringstream out;
  // A null char pointer must not be streamed, so a missing code or origin prints as empty text.
  out << "\n-------- " << kind << " --------\n"
      << "*** G4Exception : " << (code ? code : "") << "\n"
      << "      issued by : " << (origin ? origin : "") << "\n"
      << text << "\n"
      << "-------- end of " << kind << " --------\n";
  return out.str();
}
}  // namespace

G4FatalException::G4FatalException(const std::string& origin, const std::string& code,
                                   G4ExceptionSeverity severity, const std::string& description)
  : std::runtime_error(origin + " [" + code + "]: " + description),
    fOrigin(origin),
    fCode(code),
    fSeverity(severity),
    fDescription(description)
{}

void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, const char* description)
{
  const std::string text = description ? description : "";
  switch (severity) {
    case JustWarning:
      G4cerr << banner(originOfException, exceptionCode, "WARNING", text) << G4endl;
      return;
    case EventMustBeAborted:
      G4cerr << banner(originOfException, exceptionCode, "WARNING (event aborted)", text)
             << G4endl;
      // This only raises a flag; control goes back to the caller, which must cope with carrying on
      // until the flag is read.
      G4StateManager::GetStateManager()->RequestEventAbort();
      return;
    // Takes the remaining severities, RunMustBeAborted included, and any value outside the enum.
    default:
      G4cerr << banner(originOfException, exceptionCode, "ERROR", text) << G4endl;
      throw G4FatalException(originOfException ? originOfException : "",
                             exceptionCode ? exceptionCode : "", severity, text);
  }
}

void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, G4ExceptionDescription& description)
{
  const std::string text = description.str();
  G4Exception(originOfException, exceptionCode, severity, text.c_str());
}

void G4Exception(const char* originOfException, const char* exceptionCode,
                 G4ExceptionSeverity severity, G4ExceptionDescription& description,
                 const char* comments)
{
  // Appends to the caller's own stream, so reusing that stream later carries this comment along.
  description << "\n" << (comments ? comments : "");
  G4Exception(originOfException, exceptionCode, severity, description);
}
