# Shared by the benchmarks that time the tool on generated texts; sourced, not run.

# Writes prose of the given size in bytes to a file, from a fixed seed: sentences of common words, lines of about
# 70 characters, LF line breaks and a blank line between paragraphs.
generate_prose() {
    awk -v bytes="$1" 'BEGIN {
        srand(20240607)
        n = split("the a of and to in that it was he for on are as with his they at be this from have or by " \
                  "one had not but what all were when we there can an your which their said if do will each " \
                  "about how up out them then she many some so these would other into has more her two like him " \
                  "see time could no make than first been its who now people my made over did down only way " \
                  "find use may water long little very after words called just where most know river garden " \
                  "morning letter window quiet evening harbour lantern meadow", word, " ")
        written = 0; line = ""; sentence = 0
        while (written < bytes) {
            w = word[int(rand() * n) + 1]
            if (sentence == 0) w = toupper(substr(w, 1, 1)) substr(w, 2)
            sentence++
            if (sentence > 6 && rand() < 0.2) { w = w "."; sentence = 0 }
            if (length(line) + length(w) + 1 > 70) {
                print line; written += length(line) + 1; line = ""
                if (rand() < 0.1) { print ""; written++ }
            }
            line = (line == "" ? w : line " " w)
        }
        print line "."
    }' >"$2"
}
