#pragma once
#include <QString>

// The string table: numbered texts that several places share.
QString LoadString(int id);   // empty for an unknown id
