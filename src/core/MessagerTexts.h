#pragma once
// Fixed texts of the messenger. The mismatch texts read
// "Message '<name>': registriert ist <class>, gesendet wurde <class>" (classes as
// "msgr::MsgWarning", or "kein Payload").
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
