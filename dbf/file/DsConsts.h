/*
 * Ties result codes to their texts by position: a code is the index of its message in
 * DsErrorMessages. Table operations hand back a TDsResult, and DbfCheck turns a non-zero one into
 * an exception. Failures that have no code use the SDs texts, which a component raises itself
 * through EDsDbfError, as CopyRecordValues does.
 */
#pragma once
// Result codes of the engine's table operations, their messages, and the
// messages that the engine's components raise directly.

#include "platform/data/EDatabaseError.h"

#include <QString>
#include <cstdint>

// A byte result code: 0 success, 1-61 failures with a message in DsErrorMessages.
using TDsResult = uint8_t;

namespace DsErr
{
// Must stay 0, because DbfCheck takes every other value for a failure.
inline constexpr TDsResult Ok = 0;
// From here the codes run without a gap up to 61. Moving or inserting one shifts the meaning of
// the messages after it, so the table has to change in the same step.
inline constexpr TDsResult AccessDenied = 1;
inline constexpr TDsResult CannotOpenFile = 2;
inline constexpr TDsResult CannotSeekFile = 3;
inline constexpr TDsResult CannotReadFile = 4;
inline constexpr TDsResult CannotCreateFile = 5;
inline constexpr TDsResult CannotWriteFile = 6;
// Codes 7 to 11 tell by the kind of object which name or field is a duplicate.
inline constexpr TDsResult DuplicateTableName = 7;
inline constexpr TDsResult DuplicateUserName = 8;
inline constexpr TDsResult DuplicateFieldName = 9;
inline constexpr TDsResult DuplicateAutoincField = 10;
inline constexpr TDsResult DuplicateIndexName = 11;
// Codes 12 to 18 tell what was looked for and not found; 12 is the one that names no particular
// kind.
inline constexpr TDsResult ObjectNotFound = 12;
inline constexpr TDsResult DatabaseFileNotFound = 13;
inline constexpr TDsResult TableNotFound = 14;
inline constexpr TDsResult RecordNotFound = 15;
inline constexpr TDsResult FieldNotFound = 16;
inline constexpr TDsResult BlockNotFound = 17;
inline constexpr TDsResult IndexNotFound = 18;
inline constexpr TDsResult RecordDeleted = 19;
inline constexpr TDsResult TableReadOnly = 20;
inline constexpr TDsResult FieldReadOnly = 21;
inline constexpr TDsResult NotSufficientRights = 22;
inline constexpr TDsResult InvalidKeyword = 23;
inline constexpr TDsResult TableBusy = 24;
inline constexpr TDsResult ObjectLocked = 25;
inline constexpr TDsResult NotABlobField = 26;
inline constexpr TDsResult NotCurrentRecord = 27;
inline constexpr TDsResult IndexOpened = 28;
// Reaching either end of a table is a non-zero code too. A loop that treats the end as normal must
// test for 29 or 30 before it hands the result to DbfCheck, which would raise it.
inline constexpr TDsResult BeginOfFile = 29;
inline constexpr TDsResult EndOfFile = 30;
// The same holds for the two ends of a blob.
inline constexpr TDsResult BeginOfBlob = 31;
inline constexpr TDsResult EndOfBlob = 32;
inline constexpr TDsResult TooManyTables = 33;
inline constexpr TDsResult TooManyUsers = 34;
inline constexpr TDsResult TooManyProcs = 35;
inline constexpr TDsResult TooManyChecks = 36;
inline constexpr TDsResult TooManyFields = 37;
inline constexpr TDsResult TooManyIndexes = 38;
inline constexpr TDsResult DatabaseClosed = 39;
inline constexpr TDsResult TableCrypted = 40;
// Codes 41 to 59 reject something handed in or read as invalid, each naming what it was.
inline constexpr TDsResult InvalidObject = 41;
inline constexpr TDsResult InvalidHandle = 42;
inline constexpr TDsResult InvalidDatabaseHandle = 43;
inline constexpr TDsResult InvalidFilterHandle = 44;
inline constexpr TDsResult InvalidParameter = 45;
inline constexpr TDsResult InvalidBookmark = 46;
inline constexpr TDsResult InvalidBlobOffset = 47;
inline constexpr TDsResult InvalidDatabaseFile = 48;
inline constexpr TDsResult InvalidDatabaseVersion = 49;
inline constexpr TDsResult InvalidChecksum = 50;
inline constexpr TDsResult InvalidDatabaseUser = 51;
inline constexpr TDsResult InvalidTableName = 52;
inline constexpr TDsResult InvalidUserName = 53;
inline constexpr TDsResult InvalidFieldType = 54;
inline constexpr TDsResult InvalidFieldName = 55;
inline constexpr TDsResult InvalidFieldSize = 56;
inline constexpr TDsResult InvalidBlock = 57;
inline constexpr TDsResult InvalidExpression = 58;
inline constexpr TDsResult InvalidEncryption = 59;
inline constexpr TDsResult UnknownIdentifier = 60;
// The highest code. A new one takes 62 and needs a larger kDsErrorMessageCount and a message at
// that index.
inline constexpr TDsResult UnexpectedIdentifier = 61;
} // namespace DsErr

// One more than the highest code, since index 0 belongs to Ok: 61 + 1 = 62.
inline constexpr int kDsErrorMessageCount = 62;

// Message of a result code; code 0 and codes past the table have none.
extern const char *const DsErrorMessages[kDsErrorMessageCount];

// Messages that the engine's components raise themselves.
inline constexpr const char *SDsNotEditing = "Dataset not in edit or insert mode";
// Plain 8-bit literals, to be turned into a QString where they are raised, so they should stay
// within ASCII.
inline constexpr const char *SDsDatabaseNameMissing = "Database name missing";
inline constexpr const char *SDsMissingDatabase = "Missing Database property";
inline constexpr const char *SDsMissingTableName = "Missing TableName property";
inline constexpr const char *SDsNoDataFound = "No data found";
inline constexpr const char *SDsInvalidFieldType = "Invalid field type";
inline constexpr const char *SDsErrorCreatingCursor = "Error creating cursor handle";
// The %1 is filled by QString::arg with the field's name: NAME gives "Cannot access field 'NAME'
// in a filter". Raised without arg, the text would show the marker.
inline constexpr const char *SDsFieldAccessInFilter = "Cannot access field '%1' in a filter";
// Takes the field's name through arg in the same way.
inline constexpr const char *SDsFieldReadOnly = "Field '%1' cannot be modified";
inline constexpr const char *SDsInvalidFilter = "Invalid filter expression.";

// Every failure the engine raises.
class EDsDbfError : public plat::EDatabaseError
{
public:
    using plat::EDatabaseError::EDatabaseError;
};

// Raises the message of a non-zero code; 0 does nothing.
void DbfCheck(TDsResult code);
