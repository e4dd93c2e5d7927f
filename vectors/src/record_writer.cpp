#include "vectors/record_writer.h"

namespace vectors {

std::string hex8(Word value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

void append_record(std::string& out, std::size_t number, std::string_view kind, const std::vector<Field>& fields,
                   std::uint64_t tc_id)
{
    out += "\n# vector ";
    out += std::to_string(number);
    out += ": ";
    out += kind;
    out += '\n';
    if (tc_id != 0) {
        out += "TCID = ";
        out += std::to_string(tc_id);
        out += '\n';
    }
    for (const Field& field : fields) {
        out += field.name;
        out += " = ";
        out += hex8(field.value);
        out += '\n';
    }
}

}  // namespace vectors
