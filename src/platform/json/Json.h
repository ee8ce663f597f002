#pragma once
// Everything game code needs for JSON: records (ToJson / FromJson / ReadJsonFile, see
// JsonRecord.h for how a record lists its fields) and the document view for content files.

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonReadResult.h"
#include "platform/json/JsonRecord.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/json/JsonRecordWriter.h"
#include "platform/json/JsonWriter.h"
