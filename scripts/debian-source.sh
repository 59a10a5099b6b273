# Sourced by the scripts that build from Debian's source packages.

# enable_deb_src: a deb-src entry for each Debian archive that apt already uses, once.
enable_deb_src() {
    local list=/etc/apt/sources.list.d/vantor-deb-src.sources
    [ -f "$list" ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    local entries="" file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822 stanzas of Debian's own archives, with their type turned into deb-src.
        entries+=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
            /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
                gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file")
        entries+=$'\n'
    done
    if [ -f /etc/apt/sources.list ]; then
        local type rest
        while read -r type rest; do
            [ "$type" = deb ] && [[ $rest == *debian* ]] && entries+=$'Types: deb-src\n'"$(
                set -- $rest
                echo "URIs: $1"
                echo "Suites: $2"
                shift 2
                echo "Components: $*"
            )"$'\n\n'
        done </etc/apt/sources.list
    fi
    if [ -z "${entries//[[:space:]]/}" ]; then
        echo "no Debian archive found in apt's sources to take source packages from" >&2
        return 1
    fi
    echo "enabling Debian's source packages in $list" >&2
    printf '%s' "$entries" | $sudo tee "$list" >/dev/null
    $sudo apt-get update -qq
}

# download_source <source package> <folder>: the .dsc and its tarballs, into the folder.
download_source() {
    local package=$1 folder=$2
    mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq --download-only "$package" >/dev/null 2>&1) || {
        enable_deb_src && (cd "$folder" && apt-get source -qq --download-only "$package" >/dev/null)
    } || {
        echo "could not fetch Debian's source package $package" >&2
        return 1
    }
}
