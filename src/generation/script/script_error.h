#pragma once

#include <string>

// Error codes of the script interpreter. The numbers and their messages are
// part of the host contract: generators log them and tests compare them.
enum ScriptErrorCode : int {
    seNoError = 0,
    seCannotReadProperty = 1,
    seCannotWriteProperty = 2,
    seUnknownIdentifier = 3,
    seIdentifierExpected = 4,
    seSemicolonExpected = 5,
    seBeginExpected = 6,
    seDuplicateIdentifier = 7,
    seUnexpectedEndOfFile = 8,
    seColonExpected = 9,
    seSyntaxError = 10,
    seStringError = 11,
    seErrorInStatement = 12,
    seAssignmentExpected = 13,
    seTypeMismatch = 14,
    seErrorInExpression = 15,
    seRoundOpenExpected = 16,
    seRoundCloseExpected = 17,
    seVariableExpected = 18,
    seCommaExpected = 19,
    seThenExpected = 20,
    sePeriodExpected = 21,
    seParameterError = 22,
    seToExpected = 23,
    seDoExpected = 24,
    seRangeError = 25,
    seOfExpected = 26,
    seEndExpected = 27,
    seOutOfRange = 28,
    seOpenBlockExpected = 29,
    seCloseBlockExpected = 30,
    // A run stopped by a cancel request (see TCs2PascalScript::requestCancel).
    seCancelled = 31,
};

// Thrown inside the tokenizer, parser and evaluator; caught by TCs2PascalScript,
// which turns it into the error code and position the host reads.
struct ScriptError {
    int code = seNoError;
    int position = -1;
};

// Message of an error code; codes without a message give "unknown error".
std::string scriptErrorMessage(int code);
