#pragma once
// The page store of a report, made on first use.

class TSestavaTyp;
class TSestVystup;

TSestVystup &Output(TSestavaTyp &report);
