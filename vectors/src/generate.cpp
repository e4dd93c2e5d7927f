#include "vectors/generate.h"

#include "vectors/case_drawing.h"
#include "vectors/record_writer.h"

namespace vectors {

std::string file_header(const GenerateOptions& options)
{
    std::string h = "# Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2), made by\n";
    h += "# maa-vectors generate --count " + std::to_string(options.count) + " --seed " +
         std::to_string(options.seed) + " --blocks " + std::to_string(options.min_blocks) + "-" +
         std::to_string(options.max_blocks) + (options.detail == Detail::every_block ? " --trace" : "") +
         (options.generator != latest_generator ? " --generator " + std::to_string(options.generator) : "") + "\n";
    h += "# One record a vector: the key J, K; the message M1 to Mn; the prelude's X0, Y0,\n"
         "# V0, W, S and T; ";
    h += options.detail == Detail::every_block ? "Vi, Xi and Yi after every block i"
                                               : "Xn and Yn after the last block n";
    h += "; X_S, Y_S after the coda's\n"
         "# step on S, X_T, Y_T after the step on T; Z = X_T xor Y_T, the authenticator.\n"
         "# The main loop starts from X0, Y0 and V0 with the standard constants\n"
         "# A = 02040801, B = 00804021, C = BFEF7FDF, D = 7DFEFBFF. Words in hexadecimal.\n"
         "# Every value was computed by the core on whole words and by quorrel's\n"
         "# procedures on byte cells, which agree on all of them.\n";
    return h;
}

Generated generate_vectors(const GenerateOptions& options, Authenticator first, Authenticator second)
{
    Generated out;
    out.text = file_header(options);
    VectorDrawer drawer(options.seed, options.min_blocks, options.max_blocks, options.generator);
    for (std::size_t i = 0; i < options.count; ++i) {
        DrawnVector drawn = drawer.draw(i);
        const Authentication a = first(drawn.message);
        const Authentication b = second(drawn.message);
        if (const auto difference = first_difference(a, b)) {
            out.text.clear();
            out.disagreement =
                Disagreement{i + 1, std::move(drawn.message), difference->name, difference->first, difference->second};
            return out;
        }
        std::vector<Field> fields = message_fields(drawn.message);
        for (Field& f : value_fields(a, options.detail)) fields.push_back(std::move(f));
        append_record(out.text, i + 1, kind_name(drawn.kind), fields);
    }
    return out;
}

}  // namespace vectors
