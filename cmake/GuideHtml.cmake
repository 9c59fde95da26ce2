# Turns the user guide (Markdown, with tables) into a web page that a file manager opens in
# the browser, for the package:
#   cmake -DCMARK_GFM=PROGRAM -DSOURCE=guide.md -DSORTIE=guide.html -P GuideHtml.cmake
# The guide's links to its own chapters use the anchors that Markdown viewers derive from the
# headings; cmark-gfm writes none, so each heading gets that id here.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMARK_GFM} --unsafe -e table --to html ${SOURCE}
                OUTPUT_VARIABLE corps
                RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
  message(FATAL_ERROR "cmark-gfm a échoué sur ${SOURCE} : ${resultat}")
endif()

# The anchor of a heading: its text in lower case, without punctuation, blanks made hyphens.
function(ancre titre sortie)
  string(REGEX REPLACE "<[^>]*>" "" texte "${titre}")
  string(REPLACE "&amp;" "&" texte "${texte}")
  string(REPLACE "&quot;" "\"" texte "${texte}")
  string(REPLACE "&lt;" "<" texte "${texte}")
  string(REPLACE "&gt;" ">" texte "${texte}")
  string(TOLOWER "${texte}" texte)
  # TOLOWER leaves letters outside ASCII as they are.
  foreach(paire À:à Â:â Ä:ä Ç:ç É:é È:è Ê:ê Ë:ë Î:î Ï:ï Ô:ô Ö:ö Ù:ù Û:û Ü:ü Ÿ:ÿ Æ:æ Œ:œ)
    string(REPLACE ":" ";" paire "${paire}")
    list(GET paire 0 majuscule)
    list(GET paire 1 minuscule)
    string(REPLACE "${majuscule}" "${minuscule}" texte "${texte}")
  endforeach()
  set(ponctuation "!\"#$%&'()*+,./:<=>?@[\\]^`{|}~")
  string(LENGTH "${ponctuation}" longueur)
  math(EXPR dernier "${longueur} - 1")
  foreach(i RANGE ${dernier})
    string(SUBSTRING "${ponctuation}" ${i} 1 signe)
    string(REPLACE "${signe}" "" texte "${texte}")
  endforeach()
  string(REPLACE " " "-" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

# Headings holding ";" would split the list: none is expected, and the package's check of the
# page's links would find the missing anchor.
string(REGEX MATCHALL "<h[1-6]>[^\n;]*</h[1-6]>" titres "${corps}")
set(ancres)
foreach(titre IN LISTS titres)
  ancre("${titre}" id)
  if(id IN_LIST ancres)
    message(FATAL_ERROR "Deux titres du guide ont la même ancre : ${id}")
  endif()
  list(APPEND ancres "${id}")
  string(SUBSTRING "${titre}" 0 3 debut)
  string(SUBSTRING "${titre}" 3 -1 suite)
  string(REPLACE "${titre}" "${debut} id=\"${id}\"${suite}" corps "${corps}")
endforeach()

string(REGEX MATCH "<h1[^>]*>([^<]*)</h1>" titre "${corps}")
set(titre "${CMAKE_MATCH_1}")

file(WRITE ${SORTIE} "<!DOCTYPE html>
<html lang=\"fr\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${titre}</title>
<style>
body { max-width: 52em; margin: 0 auto; padding: 1em; font-family: sans-serif; line-height: 1.5; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #999; padding: 0.25em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
img { max-width: 100%; border: 1px solid #ccc; }
code, pre { background: #f3f3f3; }
pre { padding: 0.5em; overflow-x: auto; }
blockquote { margin: 1em 0; padding: 0.25em 1em; border-left: 0.3em solid #d08000; background: #fff6e6; }
</style>
</head>
<body>
${corps}</body>
</html>
")
