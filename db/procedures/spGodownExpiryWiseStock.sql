-- Batches of expiring items in one godown whose expiry date falls in a period, with their stock, value and
-- the days left until they expire (counted from the company's package date). Parameters: :intGodownId,
-- :dtExpiryDate, :dtExpiryDateTo (ISO dates), :intItemId (0 = every item), :OpeningStockYesNO (1 = the
-- opening stock of the batch only), :NegativeStockYesNo (1 = negative stock only), :strBrand (empty = every
-- brand), :strCategoryIds (comma-joined, empty = every category).
WITH batches AS (
    SELECT st.gsGodownID AS GodownID, st.gsItemID AS ItemID, st.gsShipmentID AS ShipmentID, si.ExpiryDate,
           CASE WHEN coalesce(CAST(:OpeningStockYesNO AS INTEGER), 0) = 1 THEN st.gsOpeningStock ELSE st.gsStock END
               AS Stock,
           st.gsCost AS Cost
    FROM MOiGodownStock st
    JOIN aShipmentItem si ON si.ShipmentID = st.gsShipmentID AND si.ItemID = st.gsItemID
    WHERE st.gsGodownID = CAST(:intGodownId AS INTEGER) AND si.ExpiryDate IS NOT NULL
      AND si.ExpiryDate BETWEEN :dtExpiryDate AND :dtExpiryDateTo
      AND (coalesce(CAST(:intItemId AS INTEGER), 0) = 0 OR st.gsItemID = CAST(:intItemId AS INTEGER))
)
SELECT g.GodownName AS LocationName, b.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       c.CategoryNameDescription, b.ShipmentID, b.ExpiryDate, b.Stock, b.Stock * b.Cost AS Value,
       CAST(julianday(b.ExpiryDate) - julianday(p.PackageDate) AS INTEGER) AS DaysToExpiry
FROM batches b
JOIN aGodown g ON g.GodownID = b.GodownID
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aPackageSettings p ON p.CompanyID = g.CompanyID
WHERE CASE WHEN coalesce(CAST(:NegativeStockYesNo AS INTEGER), 0) = 1 THEN b.Stock < 0 ELSE b.Stock <> 0 END
  AND (coalesce(:strBrand, '') = '' OR i.Brand = :strBrand)
  AND (coalesce(:strCategoryIds, '') = '' OR ',' || :strCategoryIds || ',' LIKE '%,' || i.ItemCategoryID || ',%')
ORDER BY b.ExpiryDate, i.ItemCode
