/*
 * Lists the JSON fields of the small types that tables share.
 */
#include "tables/table_row.h"

#include "base/json_form.h"

JSON_FORM(Article, id, count)
JSON_FORM(Range, min, max)
JSON_FORM(TableDataBase, id)
