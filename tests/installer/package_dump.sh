# What a Windows Installer package holds, as files in a folder: the summary,
# every table (binary columns go into a folder of the table's name) and
# every stream. Two packages with the same dump have the same contents,
# however their compound files lay them out. Source it from bash.
#
#   dump_package MSI FOLDER
dump_package() {
    local msi=$1 table stream
    mkdir -p "$2" && (
        cd "$2" || exit 1
        msiinfo suminfo "$msi" >suminfo
        for table in $(msiinfo tables "$msi"); do
            msiinfo export "$msi" "$table" >"$table.idt" || exit 1
        done
        for stream in $(msiinfo streams "$msi"); do
            msiinfo extract "$msi" "$stream" >"stream.$stream" || exit 1
        done
    )
}
