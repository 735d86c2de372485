#pragma once
// Fixed texts of the messenger. The mismatch texts read
// "Falsche Payload-Klasse fuer Message '<name>': registriert ist <class>, angegeben ist <class>"
// and "Falscher Payload fuer Message '<name>': der Handler erwartet <class>, angegeben ist <class>",
// a class written as "msgr::MsgWarning", or "kein Payload" for none.
namespace msgr {
namespace MessagerTexts {

constexpr const char* Where = "Messager";
constexpr const char* Unknown = "Unbekannte Message";
constexpr const char* UnknownNamed = "Unbekannte Message '";
constexpr const char* SenderException = "Exception in ~MsgSender()\n";

// A typed connection or send whose class is not the name's registered one.
constexpr const char* WrongClass = "Falsche Payload-Klasse fuer Message '";
constexpr const char* WrongClassRegistered = "': registriert ist ";
constexpr const char* WrongClassGiven = ", angegeben ist ";
// A payload reaching a typed handler that is not of the handler's class.
constexpr const char* WrongPayload = "Falscher Payload fuer Message '";
constexpr const char* WrongPayloadExpected = "': der Handler erwartet ";
constexpr const char* NoPayload = "kein Payload";

}  // namespace MessagerTexts
}  // namespace msgr
