#pragma once

// The result of every report operation. Code 1 is never produced.
enum TSestError : int {
    seDone = 0,
    seNoPrinter = 2,
    seCancelled = 3,   // by the user, or a window closed without confirming
    seNotLoaded = 4,   // the template could not be loaded
    seNotSaved = 5,    // the template could not be saved, or saving was not confirmed
    seFileError = 6,   // a file or stream failed
    seNothingDone = 7, // preparation failed, no pages, or nothing to do in this class
};
