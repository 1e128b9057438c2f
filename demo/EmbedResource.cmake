# Writes a header that holds a text file as a raw string literal, so a form resource is part of
# the executable. Run with -DINPUT=<file> -DOUTPUT=<header> -DNAME=<identifier>.
file(READ ${INPUT} text)
set(delimiter "res")
if(text MATCHES "\\)${delimiter}\"")
    message(FATAL_ERROR "${INPUT} holds the raw string's closing sequence")
endif()
get_filename_component(source ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp
     "// Made from ${source} at build time.\n#pragma once\n\n"
     "inline constexpr char ${NAME}[] = R\"${delimiter}(${text})${delimiter}\";\n")
# Unchanged content keeps its time stamp, so what includes it is not rebuilt.
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
